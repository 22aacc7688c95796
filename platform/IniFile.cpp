#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <limits>
#include <optional>

#include "platform/Error.h"
#include "platform/WholeNumber.h"
#include "platform/Win1252.h"

namespace qev {
namespace {

// The files come from Windows and hold WIN1252 bytes; the unassigned positions
// read as the control characters of the same number, so a file writes back byte for byte.
QString decode(const QByteArray& bytes) {
    return fromWin1252(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// A character without a WIN1252 form is written as "?", as Windows does.
QByteArray encode(const QString& text) { return toWin1252Lossy(text); }

// The file as lines without their "\n" (a "\r" before it stays in the line, so
// lines that are not changed are written back as they were).
struct Lines {
    QStringList lines;
    bool endsWithNewline = true;
    QString eol = QStringLiteral("\r\n");
};

std::optional<Lines> load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = decode(f.readAll());
    Lines l;
    if (text.isEmpty()) return l;
    l.lines = text.split(QLatin1Char('\n'));
    l.endsWithNewline = text.endsWith(QLatin1Char('\n'));
    if (l.endsWithNewline) l.lines.removeLast();
    if (!l.lines.isEmpty() && !l.lines.first().endsWith(QLatin1Char('\r'))) l.eol = QStringLiteral("\n");
    return l;
}

// The name of a section header line, or nothing when the line is not a header.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) close = t.size();
    return t.mid(1, close - 1).trimmed();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the header line of the first section with that name, or -1.
qsizetype findSection(const QStringList& lines, const QString& section) {
    const QString want = section.trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines.at(i));
        if (name && sameName(*name, want)) return i;
    }
    return -1;
}

// One past the last line of the section whose header is at index header.
qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < lines.size() && !sectionName(lines.at(i))) ++i;
    return i;
}

struct KeyLine {
    qsizetype index = -1;
    QString key;    // as the file spells it
    QString value;  // trimmed, enclosing quotes removed
};

std::optional<KeyLine> parseKeyLine(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return std::nullopt;
    KeyLine k;
    k.key = t.left(eq).trimmed();
    k.value = t.mid(eq + 1).trimmed();
    // A value written between matching quotes reads without them.
    if (k.value.size() >= 2) {
        const QChar q = k.value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && k.value.back() == q)
            k.value = k.value.mid(1, k.value.size() - 2);
    }
    return k;
}

std::optional<KeyLine> findKey(const QStringList& lines, qsizetype header, const QString& key) {
    const QString want = key.trimmed();
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        auto k = parseKeyLine(lines.at(i));
        if (k && sameName(k->key, want)) {
            k->index = i;
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace

struct IniFile::Impl {
    QString path;
};

IniFile::IniFile(const QString& path) : d(std::make_unique<Impl>()) { d->path = path; }

IniFile::~IniFile() = default;

const QString& IniFile::fileName() const { return d->path; }

// Every read looks at the file as it is now, as the Windows profile functions do.
QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const auto file = load(d->path);
    if (!file) return def;
    const qsizetype header = findSection(file->lines, section);
    if (header < 0) return def;
    const auto k = findKey(file->lines, header, key);
    return k ? k->value : def;
}

bool IniFile::hasSection(const QString& section) const {
    const auto file = load(d->path);
    return file && findSection(file->lines, section) >= 0;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const auto v = wholeNumber(readString(section, key, QString()).trimmed(), std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());
    return v ? int(*v) : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Lines file = load(d->path).value_or(Lines{});
    QStringList& lines = file.lines;
    const QString cr = file.eol.size() == 2 ? QStringLiteral("\r") : QString();
    const QString sec = section.trimmed();
    const QString name = key.trimmed();

    // Lines added after the last line of a file that does not end with a line break.
    auto closeLastLine = [&](qsizetype at) {
        if (at == lines.size() && !file.endsWithNewline && !lines.isEmpty()) lines.last().append(cr);
        if (at == lines.size()) file.endsWithNewline = true;
    };

    const qsizetype header = findSection(lines, sec);
    if (header < 0) {
        closeLastLine(lines.size());
        lines.append(QLatin1Char('[') + sec + QLatin1Char(']') + cr);
        lines.append(name + QLatin1Char('=') + value + cr);
    } else if (const auto k = findKey(lines, header, name)) {
        const QString old = lines.at(k->index);
        lines[k->index] = k->key + QLatin1Char('=') + value +
                          (old.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString());
    } else {
        // After the section's last non-blank line, before the blank lines that part it from the next one.
        qsizetype at = sectionEnd(lines, header);
        while (at > header + 1 && lines.at(at - 1).trimmed().isEmpty()) --at;
        closeLastLine(at);
        lines.insert(at, name + QLatin1Char('=') + value + cr);
    }

    QString text = lines.join(QLatin1Char('\n'));
    if (file.endsWithNewline && !lines.isEmpty()) text.append(QLatin1Char('\n'));

    QSaveFile out(d->path);
    // Keep writing in place when the folder does not let us replace the file.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly) || out.write(encode(text)) < 0 || !out.commit())
        throw Error(QStringLiteral("Não é possível gravar o arquivo: %1").arg(d->path));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace qev
