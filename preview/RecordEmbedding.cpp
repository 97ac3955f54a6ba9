/*
 * Keeps the coreMeta record in the document's metadata as numbered text pieces. EmbedCoreMeta
 * removes the previous pieces, then stores RecordText when embedding is on. RemoveRecordPieces
 * stops at the first missing name, so the pieces must run from coreMeta1 with no gap.
 * StoreRecordPieces keeps that rule by taking back a store that fails.
 */
#include "preview/RecordEmbedding.h"

#include <cstdio>

#include "IDocument.h"
#include "InterfacePtr.h"
#include "ObjectIdentity.h"
#include "common/ChangeBracket.h"
#include "common/Settings.h"
#include "preview/Responder.h"
#include "preview/TextConversion.h"

namespace {
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
// The longest UTF-8 character is four bytes: a cut moves back at most three.
constexpr std::size_t kLongestCharacterTail = 3;
}  // namespace

// Pieces end between characters because each piece is converted alone, and invalid UTF-8 converts
// to an empty string.
std::size_t RecordPieceLength(std::string_view rest) {
    if (rest.size() <= kRecordPieceBytes) return rest.size();
    // Example: a three-byte character at bytes 29999 to 30001 moves the cut back once, to 29999.
    std::size_t cut = kRecordPieceBytes;
    // A character whose bytes run across the limit goes whole into the next piece.
    while (cut > kRecordPieceBytes - kLongestCharacterTail && IsContinuationByte(rest[cut])) {
        --cut;
    }
    // Past three continuation bytes there is no character start to find, so the piece ends at the
    // limit.
    return IsContinuationByte(rest[cut]) ? kRecordPieceBytes : cut;
}

PMString RecordPieceName(int32 number) {
    char name[32];
    std::snprintf(name, sizeof name, "coreMeta%d", number);
    return PMString(name, 0);
}

bool StoreRecordPieces(IMetaDataAccess* metadata, const std::string& record) {
    const PMString nameSpace(kCoreMetaNamespace, 0);
    int32 number = 0;
    bool refused = false;
    // Up to the piece the host did not take, which it may have made before it failed.
    const auto removeAttempted = [&] {
        for (int32 attempted = 1; attempted <= number; ++attempted) {
            metadata->RemoveProperty(nameSpace, RecordPieceName(attempted));
        }
    };
    std::string piece;
    PMString value;
    try {
        CutRecordIntoPieces(record, [&](std::string_view view) {
            // After a refusal the later pieces are skipped, since the cutting itself runs to the
            // end.
            if (refused) return;
            // Copied into a std::string, because the conversion reads the text through c_str.
            piece.assign(view);
            ConvertUTF8ToPMString(piece, value);
            // The number rises before the call, so the refused name is among those taken back.
            refused = !metadata->SetProperty(nameSpace, RecordPieceName(++number), value, 0);
        });
    } catch (...) {
        removeAttempted();
        throw;
    }
    if (refused) removeAttempted();
    return !refused;
}

void RemoveRecordPieces(IMetaDataAccess* metadata, int32 limit) {
    const PMString nameSpace(kCoreMetaNamespace, 0);
    for (int32 number = 1; number <= limit; ++number) {
        const PMString name = RecordPieceName(number);
        if (!metadata->PropertyExists(nameSpace, name)) return;
        metadata->RemoveProperty(nameSpace, name);
    }
}

bool KAV5TOVResponder::EmbedCoreMeta(IDocument* document) {
    if (!document) return false;
    InterfacePtr<IMetaDataAccess> metadata(document, UseDefaultIID());
    if (!metadata) return false;
    const PMString nameSpace(kCoreMetaNamespace, 0);
    PMString prefix(kCoreMetaPrefix, 0);

    ChangeBracket change(::GetDataBase(document));
    metadata->RegisterNamespace(nameSpace, prefix, prefix);
    // Removed first, so a new record with fewer pieces leaves no old higher-numbered piece behind.
    // With embedding off, the document ends up with no record.
    RemoveRecordPieces(metadata.get(), kRecordRemovalLimit);
    if (EmbedPreviewFlag != 0 && SkipPreviewFlag == 0)
        return StoreRecordPieces(metadata.get(), RecordText);
    return true;
}
