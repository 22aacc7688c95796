#pragma once

#include <QString>
#include <memory>

namespace qev {

// An ini file read and written with Windows profile rules: section and key names
// match without regard to case, values are raw (a backslash is an ordinary
// character), blanks around names and values are trimmed. A missing file or
// section reads as empty. Writing keeps the other lines of the file as they are.
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const;

    // The key's value, or def when the file, section or key is missing. A key that is
    // present with an empty value gives an empty text.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // True when the file can be read and holds the section.
    bool hasSection(const QString& section) const;
    // The value as an integer; def when missing or not a whole number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Integer rules: any whole number other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Changes or adds a key and writes the file at once. Throws qev::Error when the
    // file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace qev
