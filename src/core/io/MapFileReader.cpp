/*
 * Decodes a map in one forward pass: first line, header, layers, tilesets, kept properties. Each
 * step leaves the shared reader where the next one begins, so the order of the calls is the order
 * of the file, and readVersion must come first because it sets the layout the others depend on.
 * Plain bytes and a mapped file take the same path; with a mapped file, what has been read is also
 * released along the way.
 */
#include "io/MapFileReader.h"

#include "base/ByteReader.h"
#include "io/KeptPropertiesRecord.h"
#include "io/MapFileKind.h"
#include "io/MapLayerRecord.h"
#include "io/MapTilesetRecord.h"
#include "io/MappedFile.h"

#include <cstring>
#include <optional>

namespace brixa::io {

namespace {

// isCollisionTileset .. height without strings or pixels: the least a tileset
// record can take.
constexpr std::size_t kMinTilesetRecordSize = 1 + 1 + 4 + 16 + 4 + 4 + 8 + 8;

// The closing sentence holds because decode empties the output whenever the status is not Loaded.
std::string damagedText(const std::string& file, const std::string& reason) {
    return file + " cannot be read: " + reason +
           ". The file may be damaged or cut short.\n\nNo part of it was loaded.";
}

// The version a recognised first line names, or 0.
int versionFromFirstLine(const uint8_t* data, std::size_t size) {
    // The comparison below reads nine bytes, and a shorter file cannot name a version.
    if (size < kMagicSize)
        return 0;
    for (int version = 2; version <= kNewestMapVersion; ++version) {
        if (std::memcmp(data, MagicForVersion(version).data(), kMagicSize) == 0)
            return version;
    }
    return 0;
}

// A single decoding run. It keeps references to the caller's prompts, output, message and file
// name, so these must outlive it; decode uses it as a temporary.
class Decoder {
public:
    // `file`, when given, is the mapped file `data` points into.
    Decoder(const uint8_t* data, std::size_t size, MapReadPrompts& prompts, MapFileContents& out,
            std::string& message, MappedFile* file, const std::string& shownAs)
        : reader_(data, size), prompts_(prompts), out_(out), message_(message), file_(file),
          shownAs_(shownAs) {
        if (file)
            copyCells_ = [file](std::size_t offset, uint8_t* to, std::size_t count) {
                return file->copy(offset, to, count);
            };
    }

    // Declined comes from a prompt answered with no, Failed from the file's contents or a lack of
    // memory.
    MapReadStatus run() {
        const int version = versionFromFirstLine(reader_.current(), reader_.size());
        // Version 0 is not yet a failure. A file that WhyNotAMap cannot rule out may be a version
        // 1 map, and readVersion then asks whether to read it as one.
        if (version == 0) {
            if (const std::optional<std::string> reason =
                    WhyNotAMap(reader_.current(), reader_.size())) {
                message_ = shownAs_ + " is not a map: " + *reason + ".";
                return MapReadStatus::Failed;
            }
        }
        if (!readVersion(version))
            return MapReadStatus::Declined;
        int32_t layerCount = 0;
        if (!readHeader(layerCount))
            return MapReadStatus::Failed;
        // Agreeing to the prompt does not bypass the later checks: readLayers takes a negative
        // count as no layers, and a large one must still fit in the bytes left.
        if ((layerCount < 0 || layerCount > kMaxPlausibleLayers) &&
            !prompts_.readImplausibleLayerCount(layerCount))
            return MapReadStatus::Declined;
        // The chain stops at the first step that fails, so no later step overwrites its message.
        if (!readLayers(layerCount) || !readTilesets() || !readKept())
            return MapReadStatus::Failed;
        return MapReadStatus::Loaded;
    }

private:
    bool fail(const std::string& reason) {
        message_ = damagedText(shownAs_, reason);
        return false;
    }

    // False only when the prompt says no; message_ then stays empty.
    bool readVersion(int version) {
        if (version != 0) {
            reader_.skip(kMagicSize);
        } else {
            if (!prompts_.readAsOldFormat())
                return false;
            // Version 1 had no first line: the header starts at byte 0.
        }
        layout_ = LayoutForVersion(version != 0 ? version : kOldestMapVersion);
        out_.version = layout_.version;
        return true;
    }

    bool readHeader(int32_t& layerCount) {
        // The whole header is checked at once, which is why the results of the reads below can be
        // ignored. Version 7 needs 1 + 4 + 4 + 3 + 256 + 4 = 272 bytes.
        const std::size_t size =
            (layout_.hasUnoptimisedByte ? 1 : 0) + 4 + 4 + 3 + layout_.pathFieldSize + 4;
        if (!reader_.has(size))
            return fail("the file ends inside its header");
        MapFileHeader& header = out_.header;
        uint8_t flag = 0;
        // The layout is tested before the read. Versions 1 and 2 lack this byte, and reading it
        // there would shift all the fields after it.
        header.unoptimised = layout_.hasUnoptimisedByte && reader_.u8(flag) && flag != 0;
        reader_.i32(header.nextTilesetId);
        reader_.i32(header.activeTilesetId);
        reader_.u8(flag);
        header.showMapGrid = flag != 0;
        reader_.u8(flag);
        header.showTileGrid = flag != 0;
        reader_.u8(flag);
        header.autoPaintCollision = flag != 0;
        const char* path = reinterpret_cast<const char*>(reader_.current());
        // A path that fills its field has no terminator, and strnlen then stops at the field's
        // end. The skip passes the whole field however short the path is.
        header.path.assign(path, strnlen(path, layout_.pathFieldSize));
        reader_.skip(layout_.pathFieldSize);
        reader_.i32(layerCount);
        return true;
    }

    bool readLayers(int32_t count) {
        if (count <= 0)
            return true;
        // Multiplied in 64 bits and checked before any layer is read: 1000 layers of version 7
        // need at least 96000 bytes.
        const uint64_t least = uint64_t(count) * layout_.layerRecordSize();
        if (least > reader_.remaining())
            return fail("the file says it holds " + std::to_string(count) + " layers, but only " +
                        std::to_string(reader_.remaining()) + " bytes are left for them");
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<model::MapLayer> layer;
            switch (ReadLayerBlock(reader_, layout_, i + 1, layer, message_, copyCells_)) {
            case BlockReadResult::Read:
                out_.layers.push_back(std::move(layer));
                releaseRead();
                break;
            case BlockReadResult::Damaged:
                // message_ holds the bare reason here. Passing it to fail is sound because
                // damagedText builds the full text before message_ is assigned.
                return fail(message_);
            case BlockReadResult::OutOfMemory:
                // The message is not wrapped as damage, since the file is not at fault.
                return false;
            }
        }
        return true;
    }

    bool readTilesets() {
        int32_t count = 0;
        if (!reader_.i32(count))
            return fail("the file ends before its tileset count");
        // Tested before the cast below, where -1 would become an enormous count. Unlike an odd
        // layer count, this one is not put to the prompts.
        if (count < 0)
            return fail("the tileset count is negative (" + std::to_string(count) + ")");
        // The smallest record takes 46 bytes, so 10 tilesets need at least 460.
        const uint64_t least = uint64_t(count) * kMinTilesetRecordSize;
        if (least > reader_.remaining())
            return fail("the file says it holds " + std::to_string(count) + " tilesets, but only " +
                        std::to_string(reader_.remaining()) + " bytes are left for them");
        for (int32_t i = 0; i < count; ++i) {
            std::unique_ptr<model::Tileset> tileset;
            switch (ReadTilesetRecord(reader_, layout_.pixelFormat, i + 1, tileset, message_)) {
            case BlockReadResult::Read:
                out_.tilesets.push_back(std::move(tileset));
                releaseRead();
                break;
            case BlockReadResult::Damaged:
                return fail(message_);
            case BlockReadResult::OutOfMemory:
                // The tilesets read so far are complete; the rest is given up.
                out_.tilesetAllocationFailed = true;
                // Returning true lets the load end as Loaded with the earlier tilesets, whereas
                // running out of memory in a layer fails the whole load.
                return true;
            }
        }
        return true;
    }

    bool readKept() {
        if (out_.tilesetAllocationFailed)
            return true; // the record lies past tilesets that were not read
        std::string reason;
        // Bytes after the tilesets that do not start this record are ignored, so they do not fail
        // the load.
        if (!ReadKeptProperties(reader_, out_.keptProperties, reason))
            return fail(reason);
        releaseRead();
        return true;
    }

    // What has been read will not be read again.
    void releaseRead() {
        // Called only after a complete block, so the position is never in the middle of a record
        // still being read.
        if (file_)
            file_->release(reader_.position());
    }

    base::ByteReader reader_;
    MapReadPrompts& prompts_;
    MapFileContents& out_;
    std::string& message_;
    MappedFile* file_;
    const std::string& shownAs_;
    CopyFileBytes copyCells_;
    // Holds the version 7 defaults until readVersion sets it.
    MapLayout layout_;
};

MapReadStatus decode(const uint8_t* data, std::size_t size, MapReadPrompts& prompts,
                     MapFileContents& out, std::string& message, MappedFile* file,
                     const std::string& shownAs) {
    // Cleared at the start because layers and tilesets are appended, and again below because a run
    // that fails has already filled part of it.
    out = MapFileContents{};
    message.clear();
    const MapReadStatus status = Decoder(data, size, prompts, out, message, file, shownAs).run();
    if (status != MapReadStatus::Loaded)
        out = MapFileContents{};
    return status;
}

} // namespace

MapReadStatus DecodeMapFile(const uint8_t* data, std::size_t size, MapReadPrompts& prompts,
                            MapFileContents& out, std::string& message,
                            const std::string& shownAs) {
    return decode(data, size, prompts, out, message, nullptr, shownAs);
}

MapReadStatus DecodeMapFile(MappedFile& file, MapReadPrompts& prompts, MapFileContents& out,
                            std::string& message, const std::string& shownAs) {
    // The bytes passed are the file's own from its start, so the reader's positions serve as file
    // offsets in release.
    return decode(file.data(), file.size(), prompts, out, message, &file, shownAs);
}

} // namespace brixa::io
