/*
 * Checks that the preview service provider appends its thirteen service IDs after whatever the
 * list already holds, reports 3599 as its own ID, and replaces any name it is given.
 */
#include <gtest/gtest.h>

#include "preview/ServiceProvider.h"

TEST(ServiceProvider, AppendsItsThirteenServicesBehindWhatTheListHolds) {
    KAV5TOVServiceProvider provider(nullptr);
    const ServiceIDList thirteen = {3599, 3600, 3604, 3602, 3601,  3603, 3606,
                                    3609, 3610, 9475, 9476, 90885, 90886};
    ServiceIDList ids;
    provider.GetServiceIDs(ids);
    EXPECT_EQ(thirteen, ids);
    ServiceIDList held = {7};
    provider.GetServiceIDs(held);
    ASSERT_EQ(14u, held.size());
    EXPECT_EQ(7u, held.front());
    EXPECT_EQ(thirteen, ServiceIDList(held.begin() + 1, held.end()));
    EXPECT_EQ(3599u, provider.GetServiceID());
    PMString name("old");
    provider.GetName(name);
    EXPECT_EQ("DudUzade Responder Service", name.GetUTF8String());
}
