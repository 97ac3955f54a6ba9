#pragma once
// The coreMeta record's storage in the document's XMP metadata: its UTF-8 text cut into pieces,
// stored as the text properties coreMeta1, coreMeta2, ... of our own namespace.
#include <cstddef>
#include <string>
#include <string_view>

#include "IMetaDataAccess.h"

inline constexpr char kCoreMetaNamespace[] = "http://ns.kav5tov.com/coreMeta/1.0/";
inline constexpr char kCoreMetaPrefix[] = "qev";
inline constexpr std::size_t kRecordPieceBytes = 30000;
// How many property names the embedding tries when it removes the previous record.
inline constexpr int32 kRecordRemovalLimit = 100000;

// Bytes of the piece at the start of rest: at most kRecordPieceBytes, ending before a character
// that would not fit whole; 0 only for an empty rest.
std::size_t RecordPieceLength(std::string_view rest);

// Hands take the record's pieces in order, as views into the record; an empty record has none.
template <class Take>
void CutRecordIntoPieces(std::string_view record, Take&& take) {
    while (!record.empty()) {
        const std::size_t length = RecordPieceLength(record);
        take(record.substr(0, length));
        record.remove_prefix(length);
    }
}

// The name of piece number (from 1): "coreMeta1", "coreMeta2", ...
PMString RecordPieceName(int32 number);
// Sets coreMeta1, coreMeta2, ... to the record's pieces; false when the host refused one. A
// refused piece, or a host exception, takes away the pieces already stored: the document never
// carries part of a record.
bool StoreRecordPieces(IMetaDataAccess* metadata, const std::string& record);
// Removes coreMeta1, coreMeta2, ... up to the first that does not exist, trying at most limit
// names.
void RemoveRecordPieces(IMetaDataAccess* metadata, int32 limit);
