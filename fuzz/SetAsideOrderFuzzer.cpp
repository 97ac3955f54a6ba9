// Any order of the set-aside and restore signals, mixed with preview signals and signals that
// only pass the gate, delivered to one document (each byte after the first picks one): after
// every signal the document carries the record exactly when a model of the pairs says it must,
// every bracket is closed, and at the end every reference is given back. The first byte picks the
// document's own packet: none, or one nested up to the loader's limit in a form the XMP toolkit
// writes deeper than it reads it, whose set-aside must come back all the same. A fresh host per
// input starts the responder without a save.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CountedObject.h"
#include "common/Settings.h"
#include "document/StoredRecord.h"
#include "support/FuzzFolder.h"
#include "support/FuzzHost.h"
#include "support/FuzzInput.h"
#include "tests/support/NestedPackets.h"
#include "xmpnesting/XMPNesting.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

constexpr ServiceID kSignals[] = {3599, 3600, 3601, 3602, 3604, 9475, 9476, 90885, 90886};
constexpr size_t kMostSignals = 16;

// What the pairs promise: a set-aside saves the document and removes its record unless another
// pair's save is still waiting for its restore; a restore brings back its own pair's save.
struct PairModel {
    bool documentHasRecord = false;
    ServiceID savedBy = 0;  // the set-aside of the save held, 0 for none
    bool restored = false;
    bool savedHasRecord = false;

    void Deliver(ServiceID signal) {
        if (signal == 3600 || signal == 3602 || signal == 3604) {
            documentHasRecord = true;
        } else if (signal == 9475 || signal == 90885) {
            if (savedBy != 0 && !restored && savedBy != signal) return;
            savedBy = signal;
            restored = false;
            savedHasRecord = documentHasRecord;
            documentHasRecord = false;
        } else if ((signal == 9476 && savedBy == 9475) || (signal == 90886 && savedBy == 90885)) {
            documentHasRecord = savedHasRecord;
            restored = true;
        }
    }
};

// The packets the first byte picks from: none, or one in each form the XMP toolkit writes deeper
// than it reads it, at the loader's limit and the three depths just inside it, in UTF-8 and UTF-16.
const std::vector<std::string>& PacketFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> paths = {""};
        for (const testing_support::GrowingForm form :
             {testing_support::GrowingForm::kFieldAttribute,
              testing_support::GrowingForm::kQualifierAttribute,
              testing_support::GrowingForm::kAliasedStruct,
              testing_support::GrowingForm::kAliasedAttribute}) {
            for (int depth = kXMPNestingLimit - 3; depth <= kXMPNestingLimit; ++depth) {
                const std::string packet = testing_support::GrowingPacket(depth, form);
                for (const bool wide : {false, true}) {
                    paths.push_back(
                        fuzzing::WriteFuzzFile("packet-" + std::to_string(paths.size()) + ".xmp",
                                               wide ? testing_support::AsUTF16LE(packet) : packet));
                }
            }
        }
        return paths;
    }();
    return files;
}

sim::LayoutData SmallDocument(uint8_t packetChoice) {
    sim::LayoutData layout;
    layout.name = "order.ldoc";
    layout.metadata.packetPath = PacketFiles()[packetChoice % PacketFiles().size()];
    layout.spreads.push_back({{{10, 10, {0, 0, 10, 10}}}, {}});
    return layout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const hostsdk::ReferenceSnapshot before = hostsdk::TakeReferenceSnapshot();
    {
        std::unique_ptr<sim::Host> host = fuzzing::StartFuzzHost();
        PreviewResolution = 4;
        fuzzing::InputReader input(data, size);
        sim::Document& document = host->GetSession().OpenDocument(SmallDocument(input.Byte()));
        host->DeliverSignal(3600, document.Ref());
        const std::string record = sim::ReadStoredRecord(document.Metadata()).text;
        Check(!record.empty());
        PairModel model;
        model.documentHasRecord = true;
        for (size_t i = 0; i < kMostSignals && !input.AtEnd(); ++i) {
            const ServiceID signal = input.OneOf(kSignals);
            host->DeliverSignal(signal, document.Ref());
            model.Deliver(signal);
            Check(sim::ReadStoredRecord(document.Metadata()).text ==
                  (model.documentHasRecord ? record : ""));
        }
        host->GetSession().CloseDocument(document);
    }
    Check(hostsdk::DescribeReferenceChanges(before).empty());
    return 0;
}
