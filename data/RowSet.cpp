/*
 * Runs a query through a Session, decodes each fetched row from the client library's message
 * buffer into a compact row-major store, and then reads and edits those cells as QVariants. fetch
 * rewrites named parameters to positional ones and reads the output metadata into FieldDefs and a
 * private Column layout. It then packs each cell into one 64-bit value plus a null flag; texts and
 * blobs go into the shared byte arena, and the cell keeps their offset and length. value and
 * setValue decode and encode by the column's FieldType, so both depend on the layout fetch built,
 * while appendRow and popRow grow and shrink the store by one row of defs.size() cells.
 */
#include "data/RowSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cctype>
#include <cstring>

#include "data/Session.h"
#include "platform/Error.h"
#include "platform/Win1252.h"

namespace qev::data {

using namespace Firebird;

namespace {

// One day in the server's time unit, 24 * 3600 * 10000 ticks; a timestamp is packed as its day
// count times this plus its time's ticks.
constexpr qint64 kTicksPerDay = 864000000LL;  // 1/10000 s
// Day zero for stored dates: a date cell holds its day count from this date, and value adds the
// count back to it.
const QDate kEpoch(1858, 11, 17);

// Where one output column lies in the fetched message buffer and how to decode it; fetch builds
// one per column and uses them for every row.
struct Column {
    unsigned type, offset, nullOffset, length;
    int scale;
    FieldType fieldType;
};

// Chooses the FieldType that decides how value and setValue read and write the cell. Integer types
// with a negative scale become Numeric, so a SQL_LONG of scale -2 holding 12345 reads as 123.45; a
// blob of subtype 1 becomes Memo, which is read as text; types not listed fall back to String.
FieldType fieldTypeOf(unsigned type, int scale, int subType) {
    switch (type) {
        case SQL_TEXT:
        case SQL_VARYING:
            return FieldType::String;
        case SQL_SHORT:
        case SQL_LONG:
            return scale < 0 ? FieldType::Numeric : FieldType::Integer;
        case SQL_INT64:
            return scale < 0 ? FieldType::Numeric : FieldType::LargeInt;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FieldType::Float;
        case SQL_TYPE_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
            return FieldType::Time;
        case SQL_TIMESTAMP:
            return FieldType::DateTime;
        case SQL_BOOLEAN:
            return FieldType::Boolean;
        case SQL_BLOB:
            return subType == 1 ? FieldType::Memo : FieldType::Blob;
        default:
            return FieldType::String;
    }
}

// Named parameters (:name) become positional ones; quoted text is left alone.
QByteArray positional(const QByteArray& sql) {
    // Copies the text byte by byte. Inside a literal every byte passes through until the same
    // quote character closes it, and a doubled quote closes and reopens it with the same result.
    // Outside literals, a colon followed by a letter or underscore, plus the letters, digits, _
    // and $ after it, becomes one ?. Example: "a = :Cod_1 and b = 'x:y'" becomes "a = ? and b =
    // 'x:y'", while "::" or ": " stays as it is.
    QByteArray out;
    out.reserve(sql.size());
    // The quote character that opened the current literal, or 0 outside one.
    char quote = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql.at(i);
        if (quote) {
            out.append(c);
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out.append(c);
            continue;
        }
        auto identStart = [](char x) { return std::isalpha(static_cast<unsigned char>(x)) || x == '_'; };
        if (c == ':' && i + 1 < sql.size() && identStart(sql.at(i + 1))) {
            ++i;
            // Leaves i on the name's last character, so the loop's ++i resumes right after the
            // name.
            while (i + 1 < sql.size() && (std::isalnum(static_cast<unsigned char>(sql.at(i + 1))) ||
                                          sql.at(i + 1) == '_' || sql.at(i + 1) == '$'))
                ++i;
            out.append('?');
            continue;
        }
        out.append(c);
    }
    return out;
}

}  // namespace

// Linear search in column order; when two columns share a name, ignoring case, the first one wins.
int RowSet::column(const QString& name) const {
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void RowSet::fetch(Session& session, const QByteArray& text) {
    // The statement is prepared from the rewritten text, so each :name becomes a parameter that
    // the code below sends as null.
    const QByteArray sql = positional(text);
    fb::Client& client = session.client;
    // Uses the session's open transaction if there is one, otherwise one of its own; guarded turns
    // client errors into Error and records a lost connection.
    session.inTransaction([&](ITransaction* tra) {
        session.guarded([&] {
            fb::Status st(client);
            IStatement* stmt =
                session.attachment->prepare(&st, tra, unsigned(sql.size()), sql.constData(), session.dialect,
                                            IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* in = nullptr;
            IMessageMetadata* out = nullptr;
            IResultSet* rs = nullptr;
            try {
                // Parameters that nothing sets are sent as nulls.
                in = stmt->getInputMetadata(&st);
                std::vector<unsigned char> inBuf;
                const unsigned nIn = in->getCount(&st);
                if (nIn > 0) {
                    // A zero-filled buffer sized by the input metadata, in which each parameter's
                    // null indicator is set to -1 so that the server reads it as null.
                    inBuf.assign(in->getMessageLength(&st), 0);
                    for (unsigned i = 0; i < nIn; ++i) {
                        const short minusOne = -1;
                        std::memcpy(&inBuf[in->getNullOffset(&st, i)], &minusOne, sizeof minusOne);
                    }
                }
                out = stmt->getOutputMetadata(&st);
                const unsigned n = out->getCount(&st);
                std::vector<Column> cols(n);
                defs.clear();
                for (unsigned i = 0; i < n; ++i) {
                    Column& c = cols[i];
                    // Clears the low bit, which marks a nullable column, so the switch below sees
                    // the base type; nullability is read separately through isNullable.
                    c.type = out->getType(&st, i) & ~1u;
                    c.offset = out->getOffset(&st, i);
                    c.nullOffset = out->getNullOffset(&st, i);
                    c.length = out->getLength(&st, i);
                    c.scale = out->getScale(&st, i);
                    c.fieldType = fieldTypeOf(c.type, c.scale, out->getSubType(&st, i));
                    FieldDef d;
                    d.name = fromWin1252(out->getAlias(&st, i));
                    d.type = c.fieldType;
                    // Only text columns get a size: the byte length that the server reports for
                    // them.
                    d.size = (c.type == SQL_TEXT || c.type == SQL_VARYING) ? int(c.length) : 0;
                    d.required = !out->isNullable(&st, i);
                    // FieldDef keeps the scale as a count of decimal places, so a server scale of
                    // -2 becomes 2.
                    d.scale = -c.scale;
                    defs.push_back(d);
                }
                scales_.assign(n, 0);
                for (unsigned i = 0; i < n; ++i) scales_[i] = cols[i].scale;
                // The previous rows and arena bytes are dropped before the cursor opens, so the
                // store holds only this query's rows.
                arena_.clear();
                cells_.clear();
                nulls_.clear();
                rows_ = 0;

                // The input metadata and buffer are passed only when the statement has parameters.
                rs = stmt->openCursor(&st, tra, nIn ? in : nullptr, nIn ? inBuf.data() : nullptr, out, 0);
                // A single buffer serves every row; fetchNext overwrites it, so each cell is
                // copied out before the next fetch.
                std::vector<unsigned char> buf(out->getMessageLength(&st));
                unsigned char* b = buf.data();
                std::string blobText;
                while (rs->fetchNext(&st, b) == IStatus::RESULT_OK) {
                    for (const Column& c : cols) {
                        short isNull;
                        // A nonzero indicator means null; the cell then keeps 0, and value returns
                        // a null QVariant from the flag alone.
                        std::memcpy(&isNull, b + c.nullOffset, sizeof isNull);
                        nulls_.push_back(isNull ? 1 : 0);
                        uint64_t v = 0;
                        if (!isNull) {
                            const unsigned char* p = b + c.offset;
                            switch (c.type) {
                                case SQL_VARYING: {
                                    unsigned short len;
                                    std::memcpy(&len, p, sizeof len);
                                    // Packs the arena offset into the high 32 bits and the length
                                    // into the low 32: with 10 bytes already in the arena and a
                                    // 3-byte value, v is (10 << 32) | 3. The two-byte length
                                    // prefix is not copied.
                                    v = (uint64_t(arena_.size()) << 32) | len;
                                    arena_.append(reinterpret_cast<const char*>(p + 2), len);
                                    break;
                                }
                                case SQL_TEXT:
                                    // Fixed-length text is stored at its full declared length,
                                    // padding included.
                                    v = (uint64_t(arena_.size()) << 32) | c.length;
                                    arena_.append(reinterpret_cast<const char*>(p), c.length);
                                    break;
                                case SQL_SHORT: {
                                    int16_t x;
                                    std::memcpy(&x, p, sizeof x);
                                    // Widened to int64 before the cast, so -1 is stored as all one
                                    // bits and value reads it back as -1.
                                    v = uint64_t(int64_t(x));
                                    break;
                                }
                                case SQL_LONG: {
                                    int32_t x;
                                    std::memcpy(&x, p, sizeof x);
                                    v = uint64_t(int64_t(x));
                                    break;
                                }
                                case SQL_INT64:
                                    std::memcpy(&v, p, sizeof v);
                                    break;
                                case SQL_FLOAT: {
                                    float f;
                                    std::memcpy(&f, p, sizeof f);
                                    // Floats are widened to double, so every Float cell holds a
                                    // double's bits and value copies them back unchanged.
                                    const double d = f;
                                    std::memcpy(&v, &d, sizeof d);
                                    break;
                                }
                                case SQL_DOUBLE:
                                case SQL_D_FLOAT:
                                    std::memcpy(&v, p, sizeof v);
                                    break;
                                case SQL_TYPE_DATE: {
                                    int32_t d;
                                    std::memcpy(&d, p, sizeof d);
                                    v = uint64_t(int64_t(d));
                                    break;
                                }
                                case SQL_TYPE_TIME: {
                                    uint32_t t;
                                    std::memcpy(&t, p, sizeof t);
                                    v = t;
                                    break;
                                }
                                case SQL_TIMESTAMP: {
                                    int32_t d;
                                    uint32_t t;
                                    std::memcpy(&d, p, sizeof d);
                                    std::memcpy(&t, p + 4, sizeof t);
                                    // Days and ticks in one number: day 1 at tick 5000 gives 1 *
                                    // 864000000 + 5000 = 864005000, which value splits apart
                                    // again.
                                    v = uint64_t(int64_t(d) * kTicksPerDay + t);
                                    break;
                                }
                                case SQL_BOOLEAN:
                                    v = *p ? 1 : 0;
                                    break;
                                case SQL_BLOB: {
                                    ISC_QUAD id;
                                    std::memcpy(&id, p, sizeof id);
                                    // Reads the whole blob into blobText in pieces of up to 8192
                                    // bytes. RESULT_SEGMENT means the buffer filled before the
                                    // segment ended, so the loop keeps reading; any other result
                                    // ends the loop.
                                    IBlob* blob = session.attachment->openBlob(&st, tra, &id, 0, nullptr);
                                    blobText.clear();
                                    char seg[8192];
                                    unsigned got = 0;
                                    for (;;) {
                                        const int r = blob->getSegment(&st, sizeof seg, seg, &got);
                                        if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
                                        blobText.append(seg, got);
                                    }
                                    blob->close(&st);
                                    // Blob bytes go into the arena like text, with the same offset
                                    // and length packing.
                                    v = (uint64_t(arena_.size()) << 32) | uint32_t(blobText.size());
                                    arena_.append(blobText);
                                    break;
                                }
                                default:
                                    // Any other type leaves v at 0; fieldTypeOf made such columns
                                    // String, so value reads them as an empty string.
                                    break;
                            }
                        }
                        // Cells are appended row by row and column by column, which is the row *
                        // columns + col order that value uses.
                        cells_.push_back(Cell{v});
                    }
                    ++rows_;
                }
                rs->close(&st);
                // Each interface is set to null once closed or freed, so the catch below releases
                // only what is still open.
                rs = nullptr;
                stmt->free(&st);
                stmt = nullptr;
                out->release();
                in->release();
            } catch (...) {
                // On any failure, each interface still held is released and the error is rethrown
                // to inTransaction, which rolls back a transaction it started itself.
                if (rs) rs->release();
                if (stmt) stmt->release();
                if (out) out->release();
                if (in) in->release();
                throw;
            }
        });
    });
}

QVariant RowSet::value(int row, int col) const {
    // A row-major index; row and col must lie within rowCount and columnCount.
    const size_t i = size_t(row) * defs.size() + size_t(col);
    if (nulls_[i]) return QVariant();
    const uint64_t v = cells_[i].v;
    const FieldDef& d = defs[size_t(col)];
    switch (d.type) {
        case FieldType::String:
        case FieldType::Memo:
            // The high 32 bits are the arena offset and the low 32 bits are the byte length.
            return fromWin1252(std::string_view(arena_.data() + (v >> 32), uint32_t(v)));
        case FieldType::Blob:
            return QByteArray(arena_.data() + (v >> 32), qsizetype(uint32_t(v)));
        case FieldType::Integer:
        case FieldType::LargeInt:
            return qlonglong(int64_t(v));
        case FieldType::Numeric: {
            double x = double(int64_t(v));
            // Divides once per decimal place: 12345 with scale 2 gives 123.45 as a double.
            for (int s = 0; s < d.scale; ++s) x /= 10.0;
            return x;
        }
        case FieldType::Float: {
            double x;
            std::memcpy(&x, &v, sizeof x);
            return x;
        }
        case FieldType::Date:
            return kEpoch.addDays(int64_t(v));
        case FieldType::Time:
            // Ticks are tenths of a millisecond: 36000000 ticks, one hour, become 3600000 ms.
            return QTime(0, 0).addMSecs(int(uint32_t(v) / 10));
        case FieldType::DateTime: {
            const int64_t t = int64_t(v);
            // Rounds the day count toward minus infinity so that ticks stays within one day: t =
            // -1 gives days -1 and ticks 863999999, the last tick before kEpoch.
            const int64_t days = t >= 0 ? t / kTicksPerDay : -((-t + kTicksPerDay - 1) / kTicksPerDay);
            const int64_t ticks = t - days * kTicksPerDay;
            return QDateTime(kEpoch.addDays(days), QTime(0, 0).addMSecs(int(ticks / 10)));
        }
        case FieldType::Boolean:
            return v != 0;
    }
    return QVariant();
}

void RowSet::setValue(int row, int col, const QVariant& value) {
    const size_t i = size_t(row) * defs.size() + size_t(col);
    // A null or invalid value sets the null flag and zeroes the cell.
    if (value.isNull() || !value.isValid()) {
        nulls_[i] = 1;
        cells_[i].v = 0;
        return;
    }
    const FieldDef& d = defs[size_t(col)];
    uint64_t v = 0;
    switch (d.type) {
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob: {
            const QByteArray bytes =
                d.type == FieldType::Blob ? value.toByteArray() : toWin1252(textOf(value), d.name);
            // The new bytes are appended to the arena; the cell's earlier bytes stay there and
            // still count in bytesUsed.
            v = (uint64_t(arena_.size()) << 32) | uint32_t(bytes.size());
            arena_.append(bytes.constData(), size_t(bytes.size()));
            break;
        }
        case FieldType::Integer:
        case FieldType::LargeInt:
            v = uint64_t(integerOf(value, d.name));
            break;
        case FieldType::Numeric: {
            double x = value.toDouble();
            for (int s = 0; s < d.scale; ++s) x *= 10.0;
            // Scales back to an integer, rounding half away from zero: 123.456 with scale 2 gives
            // 12345.6, plus 0.5, which is stored as 12346.
            v = uint64_t(int64_t(x >= 0 ? x + 0.5 : x - 0.5));
            break;
        }
        case FieldType::Float: {
            const double x = value.toDouble();
            std::memcpy(&v, &x, sizeof x);
            break;
        }
        case FieldType::Date:
            // The inverse of value: the day count from kEpoch, and for times the milliseconds
            // times 10.
            v = uint64_t(int64_t(kEpoch.daysTo(value.toDate())));
            break;
        case FieldType::Time:
            v = uint64_t(value.toTime().msecsSinceStartOfDay()) * 10;
            break;
        case FieldType::DateTime: {
            const QDateTime dt = value.toDateTime();
            v = uint64_t(kEpoch.daysTo(dt.date()) * kTicksPerDay +
                         int64_t(dt.time().msecsSinceStartOfDay()) * 10);
            break;
        }
        case FieldType::Boolean:
            v = value.toBool() ? 1 : 0;
            break;
    }
    nulls_[i] = 0;
    cells_[i].v = v;
}

int RowSet::appendRow() {
    // Adds defs.size() cells of 0, all flagged null, and returns the new row's index, which is the
    // old row count.
    cells_.resize(cells_.size() + defs.size(), Cell{0});
    nulls_.resize(nulls_.size() + defs.size(), 1);
    return rows_++;
}

void RowSet::popRow() {
    // On an empty set nothing is removed; removing the last row leaves its text bytes in the
    // arena.
    if (rows_ == 0) return;
    cells_.resize(cells_.size() - defs.size());
    nulls_.resize(nulls_.size() - defs.size());
    --rows_;
}

size_t RowSet::bytesUsed() const {
    // Counts capacity rather than size, so memory that the vectors and the string have reserved is
    // included.
    return arena_.capacity() + cells_.capacity() * sizeof(Cell) + nulls_.capacity();
}

}  // namespace qev::data
