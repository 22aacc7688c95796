/*
 * Checks DocumentoUnificavel against a table of keeper and record document numbers, each row with
 * its expected answer. A failing row prints both values and whether each is null.
 */
#include <gtest/gtest.h>

#include "merge/autopayer/AutoPayerWindow.h"

using qev::autopayer::DocumentoUnificavel;

namespace {

struct DocCase {
    QVariant keeper, record;
    bool merged;
};

// Builds a Latin-1 text variant, so an empty string stays a non-null QVariant, unlike null below.
QVariant text(const char* s) { return QVariant(QString::fromLatin1(s)); }
const QVariant null{};

}  // namespace

// The merge test by name, on the keeper's and the record's document numbers.
TEST(DocumentoUnificavel, Cases) {
    // Per these rows, a record merges when it equals the keeper or is null, empty, only whitespace
    // or exactly "0". The records "00", " 0" and "0123" do not merge.
    const DocCase cases[] = {
        {text("123"), text("123"), true},
        {text("123"), text("0"), true},
        {text("123"), null, true},
        {text("123"), text(""), true},
        {text("123"), text("  "), true},
        {text("123"), text("\t\r\n"), true},
        {text("123"), text("456"), false},
        {text("123"), text("0123"), false},
        {text("123"), text("00"), false},
        {text("123"), text(" 0"), false},
        {text("123"), text("0 "), false},
        {text("123"), text("123 "), false},
        {null, null, true},
        {null, text("0"), true},
        {null, text(" "), true},
        {null, text("123"), false},
        {text("0"), text("0"), true},
        {text(" "), text("7"), false},
    };
    for (const DocCase& c : cases)
        EXPECT_EQ(DocumentoUnificavel(c.keeper, c.record), c.merged)
            << "keeper " << c.keeper.toString().toStdString() << " (null " << c.keeper.isNull()
            << "), record '" << c.record.toString().toStdString() << "' (null " << c.record.isNull() << ")";
}
