/*
 * Carries out the parts of the record encoding that need more than a fixed-width number: strings
 * are converted between the program's text and Windows-1252 bytes, and a growable array's
 * descriptor is checked before any element is read. Every read goes through take, so a short or
 * damaged image makes the reader fail and leaves the target as it was.
 */
#include "platform/RecordCodec.h"

#include "platform/Windows1252.h"

namespace veltmark {

void RecordReader::str(std::string& s) {
    std::uint16_t length = 0;
    number(length);
    // If the length itself could not be read, the reader has already failed, take returns nullptr
    // and s is left unchanged.
    if (const std::uint8_t* p = take(length)) s = fromWindows1252({reinterpret_cast<const char*>(p), length});
}

void RecordReader::fixed(std::string& s, int length) {
    const auto n = static_cast<std::size_t>(length);
    if (const std::uint8_t* p = take(n)) s = fromWindows1252({reinterpret_cast<const char*>(p), n});
}

bool RecordReader::growableDescriptor(std::size_t elementBytes, std::int32_t& count) {
    std::int16_t dimensions = 0;
    std::int32_t lowerBound = 0;
    count = 0;
    i16(dimensions);
    i32(count);
    i32(lowerBound);
    // An array that was never dimensioned may say 0 dimensions; it then holds no element.
    if (dimensions == 0) count = 0;
    // The count is compared by division so that count * elementBytes cannot overflow; with 100
    // bytes left and 2-byte elements, at most 50 elements are accepted.
    if (!ok_ || dimensions < 0 || dimensions > 1 || count < 0 ||
        static_cast<std::size_t>(count) > remaining() / elementBytes) {
        ok_ = false;
        return false;
    }
    return true;
}

void RecordWriter::str(const std::string& s) {
    std::string bytes = toWindows1252(s);
    if (bytes.size() > kMaxStringBytes) bytes.resize(kMaxStringBytes);
    number(static_cast<std::uint16_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void RecordWriter::fixed(const std::string& s, int length) {
    std::string bytes = toWindows1252(s);
    bytes.resize(static_cast<std::size_t>(length), ' ');
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

}  // namespace veltmark
