#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace qev {

using VersionNumbers = std::array<std::uint32_t, 4>;

// The four-part version stamped into a program file at build time (see
// cmake/QevVersion.cmake): on Linux an ELF note of name "QEV" and type 1 holding
// four 32-bit numbers, in section ".note.qev.version"; on Windows the file
// version of the version resource. Nothing when the file has no stamp, is not a
// program file of this platform, or cannot be read.
std::optional<VersionNumbers> readVersionStamp(const QString& file);

}  // namespace qev
