/*
 * Remembers the story by its UIDRef instead of the model pointer and instantiates the model from
 * the database afresh on each QueryModel. That call gives nullptr on an injected fault, a missing
 * database or an invalid UID.
 */
#include "TextRange.h"

#include "FaultInjection.h"
#include "ObjectIdentity.h"

namespace PageLayout {

TextRange::TextRange(ITextModel* model, TextIndex start, int32 length, RangeData::Lean lean)
    : range_(start, start + length, lean) {
    if (!model) return;
    story_ = ::GetUIDRef(model);
    hasRange_ = true;
}

ITextModel* TextRange::QueryModel() const {
    if (hostsdk::HostCallFails("PageLayout::TextRange::QueryModel")) return nullptr;
    IDataBase* db = story_.GetDataBase();
    if (!db || story_.GetUID() == kInvalidUID) return nullptr;
    return static_cast<ITextModel*>(db->Instantiate(story_.GetUID(), ITextModel::kDefaultIID));
}

}  // namespace PageLayout
