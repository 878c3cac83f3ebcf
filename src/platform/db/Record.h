#pragma once

#include "platform/db/Field.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <vector>

// How one value lies in a record buffer: Firebird's message layout (type,
// length, scale, offsets of the value and of its null flag). Query rows are
// the fetched messages themselves; in-memory tables use the same layout with
// offsets of their own, so both share every conversion.
struct ColumnLayout {
    unsigned sqlType = 0;  // SQL_* code without the nullable bit
    int subType = 0;
    unsigned length = 0;   // bytes of the value (characters, for WIN1252 text)
    int scale = 0;         // negative decimal places of scaled integers
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int blobSlot = -1;     // blob columns keep their contents beside the buffer
};

struct RecordLayout {
    std::vector<ColumnLayout> columns;
    unsigned length = 0;
    int blobSlots = 0;

    // Assigns offsets (aligned as Firebird aligns them) and blob slots.
    void computeOffsets();
    void assignBlobSlots();
};

// One row of a dataset.
struct Row {
    std::uint64_t id = 0;          // identity for bookmarks
    std::vector<char> data;         // the record buffer
    std::vector<QByteArray> blobs;  // contents of the blob columns
    std::vector<QVariant> calc;     // calculated field values
    bool calcValid = false;

    Row() = default;
    Row(const RecordLayout &layout, std::uint64_t rowId);
    void setAllNull(const RecordLayout &layout);
};

// The field type of a column, and the column that holds a field type
// (in-memory tables); text and blobs are WIN1252.
FieldType fieldTypeOf(const ColumnLayout &column);
ColumnLayout columnFor(FieldType type, int size);

namespace RecordCodec {

bool isNull(const ColumnLayout &c, const Row &row);
void setNull(const ColumnLayout &c, Row &row);

// Natural value of a column: QString, int/qint64, double (scaled numbers too),
// QDateTime, QDate, QTime, bool, QByteArray; an invalid QVariant for NULL.
QVariant read(const ColumnLayout &c, const Row &row);
// Writes any of those (and Currency) converted to the column's type; text is
// cut at the column's width. Throws Exception when the value does not fit.
void write(const ColumnLayout &c, Row &row, const QVariant &value);

// Whether the column stores a number (whole, scaled or floating).
bool holdsNumber(const ColumnLayout &c);

// Typed reads; NULL reads as 0, "", false or the zero date.
QString asString(const ColumnLayout &c, const Row &row);
std::int64_t asInt64(const ColumnLayout &c, const Row &row);
double asDouble(const ColumnLayout &c, const Row &row);
std::int64_t asCurrencyRaw(const ColumnLayout &c, const Row &row);
QDateTime asDateTime(const ColumnLayout &c, const Row &row);
bool asBoolean(const ColumnLayout &c, const Row &row);

// Whether two rows hold the same value in a column (null flags included).
bool sameValue(const ColumnLayout &c, const Row &a, const Row &b);
// Where two rows' values of a column stand as the server's ORDER BY puts
// them: NULL first; text by its bytes without its trailing spaces, a text
// before the longer ones it begins (the default collation of the
// program's WIN1252 text); numbers, dates and times by value; false
// before true. Negative, 0 or positive. A blob has no order: throws.
int compareForOrder(const ColumnLayout &c, const Row &a, const Row &b);
// Copies a value between layouts; types that differ go through read/write.
void copyValue(const ColumnLayout &from, const Row &source, const ColumnLayout &to, Row &target);

// Text forms shared by fields and filters, in the program's format settings:
// numbers as FloatToStr, dates as DateTimeToStr (no time at midnight).
QString formatDouble(double value);
// What a value written into a date column becomes (text in the program's
// date format or ISO, a date, a Delphi day number); fails for text that is
// not a date.
QDateTime dateTimeOf(const QVariant &value);
QString formatDateTime(const QDateTime &value);
QString variantToText(const QVariant &value);
QDateTime zeroDateTime();

} // namespace RecordCodec
