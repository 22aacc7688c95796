/*
 * Reads the four-part version stamp of a program file. On Windows it asks the version API for the
 * fixed file info and splits its two 32-bit words into halves. Elsewhere it maps the file, checks
 * the ELF header and walks the section headers. For each note section it lets scanNotes look for a
 * note named QEV of type 1 with 16 data bytes. Any failure, from an unreadable file to an offset
 * outside the file, yields nothing.
 */
#include "platform/VersionStamp.h"

#if defined(Q_OS_WIN)

#include <windows.h>

#include <vector>

namespace qev {

std::optional<VersionNumbers> readVersionStamp(const QString& file) {
    const std::wstring path = file.toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    // A size of 0 means the file has no version resource or cannot be read.
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data())) return std::nullopt;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT len = 0;
    // "\\" is the root block holding VS_FIXEDFILEINFO; len is checked so no field is read past the
    // returned block.
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&info), &len) || !info ||
        len < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    // Each word holds two parts, high half first: dwFileVersionMS 0x00020005 gives 2 and 5.
    return VersionNumbers{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                          HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
}

}  // namespace qev

#else

#include <QFile>

namespace qev {
namespace {

constexpr std::uint32_t kShtNote = 7;
constexpr std::uint32_t kNoteType = 1;

// Bounds-checked reads from the mapped file in the file's own byte order.
class Image {
public:
    Image(const uchar* data, quint64 size, bool bigEndian) : data_(data), size_(size), big_(bigEndian) {}

    // Checking offset <= size_ first keeps size_ - offset from wrapping. Comparing length against
    // that difference avoids computing offset + length, which could overflow.
    bool has(quint64 offset, quint64 length) const { return offset <= size_ && length <= size_ - offset; }

    quint64 get(quint64 offset, int bytes) const {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            // Builds the value from the most significant byte down: little-endian bytes 0x34, 0x12
            // with bytes = 2 give 0x1234.
            const quint64 b = data_[offset + (big_ ? i : bytes - 1 - i)];
            v = (v << 8) | b;
        }
        return v;
    }

private:
    const uchar* data_;
    quint64 size_;
    bool big_;
};

// Searches the notes of one note section for ours.
std::optional<VersionNumbers> scanNotes(const Image& img, quint64 offset, quint64 size, quint64 align) {
    // Rounds up to a multiple of align: with align 4, a name size of 4 stays 4 and 5 becomes 8.
    auto pad = [align](quint64 n) { return (n + align - 1) / align * align; };
    quint64 at = offset;
    const quint64 end = offset + size;
    // Each note starts with a 12-byte header: name size, data size and type.
    while (at + 12 <= end) {
        const quint64 namesz = img.get(at, 4);
        const quint64 descsz = img.get(at + 4, 4);
        const quint64 type = img.get(at + 8, 4);
        const quint64 nameAt = at + 12;
        const quint64 descAt = nameAt + pad(namesz);
        const quint64 next = descAt + pad(descsz);
        // Stops at a note that runs past the section, or whose padded sizes wrapped so it does not
        // advance; this guarantees the loop ends.
        if (next > end || next <= at) return std::nullopt;
        // A name size of 4 counts "QEV" plus its terminating zero byte, and 16 data bytes hold the
        // four 32-bit numbers.
        if (namesz == 4 && type == kNoteType && descsz == 16 && img.get(nameAt, 1) == 'Q' &&
            img.get(nameAt + 1, 1) == 'E' && img.get(nameAt + 2, 1) == 'V' && img.get(nameAt + 3, 1) == 0) {
            VersionNumbers v;
            for (int i = 0; i < 4; ++i) v[i] = std::uint32_t(img.get(descAt + 4 * i, 4));
            return v;
        }
        at = next;
    }
    return std::nullopt;
}

}  // namespace

std::optional<VersionNumbers> readVersionStamp(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 fileSize = f.size();
    // Rejecting files under 64 bytes keeps every header field read below, up to offset 0x3D,
    // inside the file.
    if (fileSize < 64) return std::nullopt;
    const uchar* data = f.map(0, fileSize);
    // The mapping stays valid while f is open, which lasts until this function returns.
    if (!data) return std::nullopt;

    if (data[0] != 0x7f || data[1] != 'E' || data[2] != 'L' || data[3] != 'F') return std::nullopt;
    // Byte 4 is the ELF class (1 for 32-bit, 2 for 64-bit) and byte 5 the data encoding (1 for
    // little-endian, 2 for big-endian).
    const bool is64 = data[4] == 2;
    if (!is64 && data[4] != 1) return std::nullopt;
    if (data[5] != 1 && data[5] != 2) return std::nullopt;
    const Image img(data, quint64(fileSize), data[5] == 2);

    // Header fields and section header fields differ in place and width by class.
    const int word = is64 ? 8 : 4;
    const quint64 shoff = img.get(is64 ? 0x28 : 0x20, word);
    const quint64 shentsize = img.get(is64 ? 0x3A : 0x2E, 2);
    quint64 shnum = img.get(is64 ? 0x3C : 0x30, 2);
    const quint64 typeAt = 4;
    const quint64 offsetAt = is64 ? 24 : 16;
    const quint64 sizeAt = is64 ? 32 : 20;
    const quint64 alignAt = is64 ? 48 : 32;
    const quint64 minEntry = is64 ? 64 : 40;
    // Rejects a file with no section table, or with entries too small for the fields read below.
    if (shoff == 0 || shentsize < minEntry) return std::nullopt;
    // More sections than the header can count: the count is in section 0.
    if (shnum == 0) {
        if (!img.has(shoff, shentsize)) return std::nullopt;
        // The count is taken from section 0's size field.
        shnum = img.get(shoff + sizeAt, word);
    }
    // The bound shnum <= fileSize / shentsize keeps shnum * shentsize from overflowing before
    // has() checks the whole table.
    if (shnum == 0 || shnum > quint64(fileSize) / shentsize || !img.has(shoff, shnum * shentsize))
        return std::nullopt;

    for (quint64 i = 0; i < shnum; ++i) {
        const quint64 sh = shoff + i * shentsize;
        if (img.get(sh + typeAt, 4) != kShtNote) continue;
        const quint64 offset = img.get(sh + offsetAt, word);
        const quint64 size = img.get(sh + sizeAt, word);
        // An alignment of 8 means notes are padded to 8 bytes; any other value is treated as 4.
        const quint64 align = img.get(sh + alignAt, word) == 8 ? 8 : 4;
        // A note section lying outside the file is skipped, and the search goes on with the next
        // one.
        if (!img.has(offset, size)) continue;
        if (auto v = scanNotes(img, offset, size, align)) return v;
    }
    return std::nullopt;
}

}  // namespace qev

#endif
