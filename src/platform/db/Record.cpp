/*
 * Converts column values between a packed row buffer and QVariant, text and numbers, so that rows
 * read from and written to Firebird can be held and compared in memory.
 * RecordLayout::computeOffsets places each column's value at its type's alignment, followed by a
 * 2-byte null indicator, and gives each BLOB column a slot in Row::blobs. A Row sizes its buffer
 * from the layout's length, so the offsets must be computed before any Row of that layout is
 * built. The RecordCodec functions then read, write, convert, compare and copy single columns
 * through those offsets. Text goes through Win1252, and scaled integers are kept as exact
 * decimals, rounded half to even when their scale changes.
 */
#include "platform/db/Record.h"

#include "platform/base/Currency.h"
#include "platform/base/Exception.h"
#include "platform/base/DateTimeFormatting.h"
#include "platform/base/DateTimeParsing.h"
#include "platform/base/NumberFormatting.h"
#include "platform/base/Win1252.h"

#include <ibase.h>

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace {

// Added to an ISC_DATE day number it gives the Julian day that QDate uses; subtracted from a
// Julian day it gives the ISC_DATE back.
constexpr qint64 JulianDayOfFirebirdEpoch = 2400001; // 17/11/1858

// Alignment of a column's value in the buffer. VARYING aligns as its 2-byte length prefix, and
// every type not listed falls to 4.
unsigned alignmentOf(unsigned sqlType)
{
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_BOOLEAN:
        return 1;
    case SQL_VARYING:
    case SQL_SHORT:
        return 2;
    case SQL_INT64:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return 8;
    default:
        return 4;
    }
}

// VARYING holds a 2-byte length and then up to `length` bytes, so a VARCHAR(20) takes 22 bytes;
// every other type takes exactly `length`.
unsigned storageSize(const ColumnLayout &c)
{
    return c.sqlType == SQL_VARYING ? c.length + 2 : c.length;
}

// Rounds up to the next multiple: alignUp(13, 8) = 16, while alignUp(16, 8) stays 16.
unsigned alignUp(unsigned value, unsigned alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Reads through memcpy, so the offset needs no particular alignment of the buffer's address.
template <class T>
T load(const Row &row, unsigned offset)
{
    T value;
    std::memcpy(&value, row.data.data() + offset, sizeof value);
    return value;
}

template <class T>
void store(Row &row, unsigned offset, T value)
{
    std::memcpy(row.data.data() + offset, &value, sizeof value);
}

// n of zero or less gives 1; 10^18 is the largest power that fits a qint64.
qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rescales an integer with `from` decimals to `to` decimals, halves to even.
qint64 rescale(qint64 value, int from, int to)
{
    // Adding decimals multiplies: rescale(12, 2, 4) = 1200.
    if (to >= from)
        return value * power10(to - from);
    qint64 divisor = power10(from - to);
    qint64 quotient = value / divisor;
    qint64 remainder = value % divisor;
    // C++ division truncates toward zero, so this moves to the floor and keeps the remainder in
    // [0, divisor), which lets the rounding test below treat negatives alike. rescale(-125, 2, 0):
    // -1 r -25 becomes -2 r 75; 150 > 100 rounds up to -1.
    if (remainder < 0) {
        --quotient;
        remainder += divisor;
    }
    // An exact half goes to the even quotient: rescale(250, 2, 0) = 2 but rescale(350, 2, 0) = 4.
    if (remainder * 2 > divisor || (remainder * 2 == divisor && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

bool isInteger(unsigned t)
{
    return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64;
}

bool isFloating(unsigned t)
{
    return t == SQL_FLOAT || t == SQL_DOUBLE || t == SQL_D_FLOAT;
}

bool isText(unsigned t)
{
    return t == SQL_TEXT || t == SQL_VARYING;
}

// SQL_INT64 falls to the default; only integer columns reach this.
qint64 loadInteger(const ColumnLayout &c, const Row &row)
{
    switch (c.sqlType) {
    case SQL_SHORT:
        return load<qint16>(row, c.offset);
    case SQL_LONG:
        return load<qint32>(row, c.offset);
    default:
        return load<qint64>(row, c.offset);
    }
}

// The range is checked before narrowing, so an out-of-range value throws instead of wrapping;
// SQL_INT64 is stored unchecked.
void storeInteger(const ColumnLayout &c, Row &row, qint64 value)
{
    auto fits = [&](qint64 lo, qint64 hi) {
        if (value < lo || value > hi)
            throw Exception(QStringLiteral("O valor %1 não cabe no campo.").arg(value));
    };
    switch (c.sqlType) {
    case SQL_SHORT:
        fits(INT16_MIN, INT16_MAX);
        store<qint16>(row, c.offset, qint16(value));
        break;
    case SQL_LONG:
        fits(INT32_MIN, INT32_MAX);
        store<qint32>(row, c.offset, qint32(value));
        break;
    default:
        store<qint64>(row, c.offset, value);
        break;
    }
}

double loadFloating(const ColumnLayout &c, const Row &row)
{
    return c.sqlType == SQL_FLOAT ? double(load<float>(row, c.offset)) : load<double>(row, c.offset);
}

void storeFloating(const ColumnLayout &c, Row &row, double value)
{
    if (c.sqlType == SQL_FLOAT)
        store<float>(row, c.offset, float(value));
    else
        store<double>(row, c.offset, value);
}

// Raw bytes for sameValue. A VARYING length above the declared one is clamped, and CHAR drops its
// trailing spaces.
QByteArray loadBytes(const ColumnLayout &c, const Row &row)
{
    const char *p = row.data.data() + c.offset;
    if (c.sqlType == SQL_VARYING) {
        quint16 n = load<quint16>(row, c.offset);
        return QByteArray(p + 2, qMin<int>(n, int(c.length)));
    }
    int n = int(c.length);
    while (n > 0 && p[n - 1] == ' ')
        --n; // CHAR columns read without their padding
    return QByteArray(p, n);
}

// The same clamp and space stripping as loadBytes, decoded from Win1252; a BLOB here is a memo
// taken from its slot.
QString loadText(const ColumnLayout &c, const Row &row)
{
    if (c.sqlType == SQL_BLOB)
        return Win1252::decode(row.blobs[c.blobSlot]);
    const char *p = row.data.data() + c.offset;
    if (c.sqlType == SQL_VARYING)
        return Win1252::decode(p + 2, qMin<int>(load<quint16>(row, c.offset), int(c.length)));
    int n = int(c.length);
    while (n > 0 && p[n - 1] == ' ')
        --n;
    return Win1252::decode(p, n);
}

// The width is counted in encoded bytes, and anything past it is dropped without an error.
void storeText(const ColumnLayout &c, Row &row, const QString &text)
{
    QByteArray bytes = Win1252::encode(text);
    if (c.sqlType == SQL_BLOB) {
        row.blobs[c.blobSlot] = bytes;
        return;
    }
    int n = qMin<int>(bytes.size(), int(c.length)); // cut at the declared width
    char *p = row.data.data() + c.offset;
    if (c.sqlType == SQL_VARYING) {
        store<quint16>(row, c.offset, quint16(n));
        std::memcpy(p + 2, bytes.constData(), n);
    } else {
        std::memcpy(p, bytes.constData(), n);
        // CHAR is padded with spaces to its full width; loadText strips them again, and sameValue
        // compares the padded bytes.
        std::memset(p + n, ' ', c.length - n);
    }
}

// Exact text of a scaled integer with a comma separator and no trailing zeros:
// decimalText(-1234500, 4) gives "-123,45". Zero or negative decimals multiply instead:
// decimalText(5, -2) gives "500".
QString decimalText(qint64 value, int decimals)
{
    if (decimals <= 0)
        return QString::number(value * power10(-decimals));
    bool negative = value < 0;
    // Negating value + 1 first keeps INT64_MIN from overflowing.
    quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    // Padding to decimals + 1 digits leaves at least one whole digit: 5 with 2 decimals becomes
    // "005", giving "0,05".
    QString digits = QString::number(magnitude).rightJustified(decimals + 1, u'0');
    QString whole = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + u',' + fraction;
    return negative ? u'-' + text : text;
}

// Parses "1234,56" / "1234.56" / "-3" into an integer with `decimals` places.
bool parseDecimal(QString text, int decimals, qint64 &result)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    // With a comma present, the comma is the decimal mark and dots are thousands separators that
    // get dropped ("1.234,56" becomes "1234,56"); otherwise the dot is the decimal mark. The
    // parsed raw value is taken as four decimals.
    QChar separator = text.contains(u',') ? u',' : u'.';
    auto value = Currency::parse(separator == u',' ? QString(text).remove(u'.') : text, separator);
    if (!value)
        return false;
    result = rescale(value->raw(), 4, decimals);
    return true;
}

double parseDouble(const QString &text)
{
    QString t = text.trimmed();
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    double value = t.toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("\"%1\" não é um número válido.").arg(text));
    return value;
}

// The program's date format first (as typed by users), then the ISO forms.
QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (std::optional<TDateTime> value = TryStrToDateTime(t))
        return value->toQDateTime();
    // Tried only after TryStrToDateTime fails, in this order; when none parses, an exception is
    // thrown.
    for (const char *format : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        QDateTime value = QDateTime::fromString(t, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    throw Exception(QStringLiteral("\"%1\" não é uma data válida.").arg(text));
}

QDateTime fromDelphiDays(double days)
{
    return TDateTime(days).toQDateTime();
}

ISC_DATE toFirebirdDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - JulianDayOfFirebirdEpoch);
}

// ISC_TIME counts tenths of a millisecond, so one second is 10000; fromFirebirdTime divides back
// and drops anything below a millisecond.
ISC_TIME toFirebirdTime(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay() * 10);
}

QDate fromFirebirdDate(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + JulianDayOfFirebirdEpoch);
}

QTime fromFirebirdTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

// A date alone gets midnight, and a time alone gets zeroDateTime's date. Strings are parsed, and
// numbers are taken as TDateTime day counts. Any other type throws.
QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(RecordCodec::zeroDateTime().date(), value.toTime());
    case QMetaType::QString:
        return parseDateTime(value.toString());
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return fromDelphiDays(value.toDouble());
    default:
        throw Exception(QStringLiteral("O valor não é uma data."));
    }
}

// For strings, only S, T, TRUE, 1 and SIM (in any case, spaces trimmed) count as true, so "N" or
// "" is false. Other types use QVariant::toBool.
bool toBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        QString t = value.toString().trimmed().toUpper();
        return t == u"S" || t == u"T" || t == u"TRUE" || t == u"1" || t == u"SIM";
    }
    return value.toBool();
}

} // namespace

// SHORT then INT64: the SHORT sits at 0 and its indicator at 2, and the INT64 aligns to 8 with its
// indicator at 16, so length is 18. The blob slots are assigned too.
void RecordLayout::computeOffsets()
{
    unsigned offset = 0;
    for (ColumnLayout &c : columns) {
        c.offset = alignUp(offset, alignmentOf(c.sqlType));
        offset = c.offset + storageSize(c);
        c.nullOffset = alignUp(offset, 2);
        offset = c.nullOffset + 2;
    }
    length = offset;
    assignBlobSlots();
}

// Blob columns are numbered 0, 1, … in column order; -1 marks non-blob columns, which setNull and
// sameValue test.
void RecordLayout::assignBlobSlots()
{
    blobSlots = 0;
    for (ColumnLayout &c : columns)
        c.blobSlot = c.sqlType == SQL_BLOB ? blobSlots++ : -1;
}

// The buffer is zero-filled, and a zero indicator means not null. A fresh row therefore reads
// every column as a non-null zero or empty value until setAllNull is called.
Row::Row(const RecordLayout &layout, std::uint64_t rowId)
    : id(rowId), data(layout.length, 0), blobs(layout.blobSlots)
{
}

void Row::setAllNull(const RecordLayout &layout)
{
    for (const ColumnLayout &c : layout.columns)
        RecordCodec::setNull(c, *this);
}

// SHORT, LONG and INT64 with a negative scale are Numeric, and BLOB subtype 1 is Memo. Unknown SQL
// types are treated as String.
FieldType fieldTypeOf(const ColumnLayout &c)
{
    switch (c.sqlType) {
    case SQL_TEXT:
        return FieldType::FixedChar;
    case SQL_VARYING:
        return FieldType::String;
    case SQL_SHORT:
    case SQL_LONG:
        return c.scale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64:
        return c.scale < 0 ? FieldType::Numeric : FieldType::LargeInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return FieldType::DateTime;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_BLOB:
        return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// Without a size, String gets 20 and FixedChar gets 1. Numeric is an INT64 with four decimals.
// Offsets are left for computeOffsets to set.
ColumnLayout columnFor(FieldType type, int size)
{
    ColumnLayout c;
    switch (type) {
    case FieldType::String:
        c.sqlType = SQL_VARYING;
        c.length = unsigned(size > 0 ? size : 20);
        break;
    case FieldType::FixedChar:
        c.sqlType = SQL_TEXT;
        c.length = unsigned(size > 0 ? size : 1);
        break;
    case FieldType::Integer:
        c.sqlType = SQL_LONG;
        c.length = 4;
        break;
    case FieldType::LargeInt:
        c.sqlType = SQL_INT64;
        c.length = 8;
        break;
    case FieldType::Numeric:
        c.sqlType = SQL_INT64;
        c.length = 8;
        c.scale = -4; // exact currency
        break;
    case FieldType::Float:
        c.sqlType = SQL_DOUBLE;
        c.length = 8;
        break;
    case FieldType::DateTime:
        c.sqlType = SQL_TIMESTAMP;
        c.length = 8;
        break;
    case FieldType::Boolean:
        c.sqlType = SQL_BOOLEAN;
        c.length = 1;
        break;
    case FieldType::Memo:
        c.sqlType = SQL_BLOB;
        c.subType = 1;
        c.length = 8;
        break;
    case FieldType::Blob:
        c.sqlType = SQL_BLOB;
        c.length = 8;
        break;
    }
    return c;
}

namespace RecordCodec {

QDateTime dateTimeOf(const QVariant &value)
{
    return toDateTime(value);
}


// Returned for null dates, used as the date of time-only values, and the origin of asDouble's day
// counts.
QDateTime zeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool holdsNumber(const ColumnLayout &c)
{
    return isInteger(c.sqlType) || isFloating(c.sqlType);
}

// Any nonzero indicator means null; setNull writes -1 and write writes 0.
bool isNull(const ColumnLayout &c, const Row &row)
{
    return load<qint16>(row, c.nullOffset) != 0;
}

// The blob slot is emptied as well, so a column set to null keeps none of its earlier bytes.
void setNull(const ColumnLayout &c, Row &row)
{
    store<qint16>(row, c.nullOffset, -1);
    if (c.blobSlot >= 0)
        row.blobs[c.blobSlot].clear();
}

// Scaled integers come back as double (12345 at scale -2 gives 123.45), so exactness is lost here;
// asString and asCurrencyRaw keep it. Unscaled SHORT and LONG give int, INT64 gives qint64, and
// DATE and TIME give QDateTime.
QVariant read(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return QVariant();
    switch (c.sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return loadText(c, row);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale < 0)
            return double(loadInteger(c, row)) / double(power10(-c.scale));
        if (c.sqlType == SQL_INT64)
            return loadInteger(c, row);
        return int(loadInteger(c, row));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return loadFloating(c, row);
    case SQL_TIMESTAMP: {
        auto ts = load<ISC_TIMESTAMP>(row, c.offset);
        return QDateTime(fromFirebirdDate(ts.timestamp_date), fromFirebirdTime(ts.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return QDateTime(fromFirebirdDate(load<ISC_DATE>(row, c.offset)), QTime(0, 0));
    case SQL_TYPE_TIME:
        return QDateTime(zeroDateTime().date(), fromFirebirdTime(load<ISC_TIME>(row, c.offset)));
    case SQL_BOOLEAN:
        return load<unsigned char>(row, c.offset) != 0;
    case SQL_BLOB:
        if (c.subType == 1)
            return Win1252::decode(row.blobs[c.blobSlot]);
        return row.blobs[c.blobSlot];
    default:
        return QVariant();
    }
}

// A null or invalid QVariant makes the column null. Otherwise the value is converted to the
// column's type, and the indicator is cleared only at the end, so a conversion that throws leaves
// the null state as it was.
void write(const ColumnLayout &c, Row &row, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        setNull(c, row);
        return;
    }
    const bool isCurrency = value.metaType() == QMetaType::fromType<Currency>();
    switch (c.sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        storeText(c, row, variantToText(value));
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // A Currency with raw 123456 into scale -2: rescale divides by 100, giving quotient 1234
        // and remainder 56; 112 > 100 rounds up to 1235. Doubles are scaled and rounded with
        // nearbyint, a bool becomes 1 or 0 scaled, and anything else goes through toLongLong times
        // the scale.
        int decimals = -c.scale;
        qint64 scaled = 0;
        if (isCurrency)
            scaled = rescale(value.value<Currency>().raw(), 4, decimals);
        else if (value.typeId() == QMetaType::QString) {
            if (!parseDecimal(value.toString(), decimals, scaled))
                throw Exception(QStringLiteral("\"%1\" não é um número válido.").arg(value.toString()));
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            scaled = qint64(std::nearbyint(value.toDouble() * double(power10(decimals))));
        else if (value.typeId() == QMetaType::Bool)
            scaled = value.toBool() ? power10(decimals) : 0;
        else
            scaled = value.toLongLong() * power10(decimals);
        storeInteger(c, row, scaled);
        break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // A Currency is its raw integer divided by Currency::Scale.
        if (isCurrency)
            storeFloating(c, row, double(value.value<Currency>().raw()) / double(Currency::Scale));
        else if (value.typeId() == QMetaType::QString)
            storeFloating(c, row, parseDouble(value.toString()));
        else
            storeFloating(c, row, value.toDouble());
        break;
    case SQL_TIMESTAMP: {
        QDateTime dt = toDateTime(value);
        ISC_TIMESTAMP ts{toFirebirdDate(dt.date()), toFirebirdTime(dt.time())};
        store(row, c.offset, ts);
        break;
    }
    case SQL_TYPE_DATE:
        store(row, c.offset, toFirebirdDate(toDateTime(value).date()));
        break;
    case SQL_TYPE_TIME:
        store(row, c.offset, toFirebirdTime(toDateTime(value).time()));
        break;
    case SQL_BOOLEAN:
        store<unsigned char>(row, c.offset, toBool(value) ? 1 : 0);
        break;
    case SQL_BLOB:
        if (value.typeId() == QMetaType::QByteArray)
            row.blobs[c.blobSlot] = value.toByteArray();
        else
            row.blobs[c.blobSlot] = Win1252::encode(variantToText(value));
        break;
    default:
        throw Exception(QStringLiteral("Tipo de campo não suportado."));
    }
    store<qint16>(row, c.nullOffset, 0);
}

// Scaled integers give exact decimal text (decimalText), binary blobs map their bytes through
// Latin-1, and the rest go through read and variantToText.
QString asString(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return QString();
    if (isText(c.sqlType) || (c.sqlType == SQL_BLOB && c.subType == 1))
        return loadText(c, row);
    if (isInteger(c.sqlType))
        return decimalText(loadInteger(c, row), -c.scale);
    if (c.sqlType == SQL_BLOB)
        return QString::fromLatin1(row.blobs[c.blobSlot]);
    return variantToText(read(c, row));
}

// Null gives 0. Scaled integers round half to even to whole units, so 250 at scale -2 gives 2.
// Floats use nearbyint, booleans give 1 or 0, and text must parse as a whole number or this
// throws.
std::int64_t asInt64(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return 0;
    if (isInteger(c.sqlType))
        return c.scale < 0 ? rescale(loadInteger(c, row), -c.scale, 0) : loadInteger(c, row);
    if (isFloating(c.sqlType))
        return qint64(std::nearbyint(loadFloating(c, row)));
    if (c.sqlType == SQL_BOOLEAN)
        return load<unsigned char>(row, c.offset) ? 1 : 0;
    QString text = asString(c, row).trimmed();
    bool ok = false;
    qint64 value = text.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(text));
    return value;
}

// Dates give fractional days since zeroDateTime: noon of the following day is 1.5. Null gives 0.
double asDouble(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return 0;
    if (isFloating(c.sqlType))
        return loadFloating(c, row);
    if (isInteger(c.sqlType))
        return double(loadInteger(c, row)) / double(power10(-c.scale));
    if (isText(c.sqlType))
        return parseDouble(loadText(c, row));
    if (c.sqlType == SQL_TIMESTAMP || c.sqlType == SQL_TYPE_DATE || c.sqlType == SQL_TYPE_TIME)
        return double(zeroDateTime().msecsTo(asDateTime(c, row))) / 86400000.0;
    return read(c, row).toDouble();
}

// Always four decimals: an unscaled 7 gives 70000, and scale -6 rounds half to even. Text must
// parse as a decimal or this throws.
std::int64_t asCurrencyRaw(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return 0;
    if (isInteger(c.sqlType))
        return rescale(loadInteger(c, row), -c.scale, 4);
    if (isFloating(c.sqlType))
        return Currency::fromDouble(loadFloating(c, row)).raw();
    qint64 raw = 0;
    QString text = asString(c, row);
    if (!parseDecimal(text, 4, raw))
        throw Exception(QStringLiteral("\"%1\" não é um valor válido.").arg(text));
    return raw;
}

// Null gives zeroDateTime, not an invalid QDateTime.
QDateTime asDateTime(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return zeroDateTime();
    QVariant value = read(c, row);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : toDateTime(value);
}

bool asBoolean(const ColumnLayout &c, const Row &row)
{
    if (isNull(c, row))
        return false;
    return toBool(read(c, row));
}

// Two nulls are equal, and one null differs. Blobs compare their bytes, and VARYING compares only
// the used bytes, ignoring what lies past its length. Everything else is a raw memcmp of `length`
// bytes.
bool sameValue(const ColumnLayout &c, const Row &a, const Row &b)
{
    bool nullA = isNull(c, a), nullB = isNull(c, b);
    if (nullA || nullB)
        return nullA == nullB;
    if (c.blobSlot >= 0)
        return a.blobs[c.blobSlot] == b.blobs[c.blobSlot];
    if (c.sqlType == SQL_VARYING)
        return loadBytes(c, a) == loadBytes(c, b);
    return std::memcmp(a.data.data() + c.offset, b.data.data() + c.offset, c.length) == 0;
}

// Nulls sort before any value, and two nulls are equal. Text compares the unsigned Win1252 bytes.
// Types not listed, blobs among them, throw.
int compareForOrder(const ColumnLayout &c, const Row &a, const Row &b)
{
    const bool nullA = isNull(c, a), nullB = isNull(c, b);
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (c.sqlType) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const auto *x = reinterpret_cast<const unsigned char *>(a.data.data() + c.offset);
        const auto *y = reinterpret_cast<const unsigned char *>(b.data.data() + c.offset);
        unsigned lengthX = c.length, lengthY = c.length;
        if (c.sqlType == SQL_VARYING) {
            lengthX = qMin<unsigned>(load<quint16>(a, c.offset), c.length);
            lengthY = qMin<unsigned>(load<quint16>(b, c.offset), c.length);
            x += 2;
            y += 2;
        }
        // Trailing spaces aside; a text that begins another comes first.
        while (lengthX > 0 && x[lengthX - 1] == ' ')
            --lengthX;
        while (lengthY > 0 && y[lengthY - 1] == ' ')
            --lengthY;
        // A shared prefix orders by length: "AB" comes before "ABC".
        if (int byBytes = std::memcmp(x, y, qMin(lengthX, lengthY)))
            return byBytes < 0 ? -1 : 1;
        return order(lengthX, lengthY);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return order(loadInteger(c, a), loadInteger(c, b)); // one column: one scale
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return order(loadFloating(c, a), loadFloating(c, b));
    case SQL_TIMESTAMP: {
        const auto x = load<ISC_TIMESTAMP>(a, c.offset), y = load<ISC_TIMESTAMP>(b, c.offset);
        // Ordered by date first, then by time within the day.
        if (int byDate = order(x.timestamp_date, y.timestamp_date))
            return byDate;
        return order(x.timestamp_time, y.timestamp_time);
    }
    case SQL_TYPE_DATE:
        return order(load<ISC_DATE>(a, c.offset), load<ISC_DATE>(b, c.offset));
    case SQL_TYPE_TIME:
        return order(load<ISC_TIME>(a, c.offset), load<ISC_TIME>(b, c.offset));
    case SQL_BOOLEAN:
        return order(load<unsigned char>(a, c.offset) != 0, load<unsigned char>(b, c.offset) != 0);
    default:
        throw Exception(QStringLiteral("Um campo deste tipo não serve para ordenar os registros."));
    }
}

// The same type, length and scale copy the stored bytes, the VARYING prefix included. Integer to
// integer rescales half to even, with storeInteger's range check. Any other pair goes through read
// and write, where scaled integers pass through a double.
void copyValue(const ColumnLayout &from, const Row &source, const ColumnLayout &to, Row &target)
{
    if (isNull(from, source)) {
        setNull(to, target);
        return;
    }
    if (from.sqlType == to.sqlType && from.length == to.length && from.scale == to.scale) {
        if (from.blobSlot >= 0)
            target.blobs[to.blobSlot] = source.blobs[from.blobSlot];
        else
            std::memcpy(target.data.data() + to.offset, source.data.data() + from.offset, storageSize(from));
        store<qint16>(target, to.nullOffset, 0);
        return;
    }
    if (isInteger(from.sqlType) && isInteger(to.sqlType)) {
        storeInteger(to, target, rescale(loadInteger(from, source), -from.scale, -to.scale));
        store<qint16>(target, to.nullOffset, 0);
        return;
    }
    write(to, target, read(from, source));
}

QString formatDouble(double value)
{
    return FloatToStr(value);
}

QString formatDateTime(const QDateTime &value)
{
    return DateTimeToStr(TDateTime::fromQDateTime(value));
}

// Currency uses CurrToStr, doubles use FloatToStr, and dates use the program's format. A bool
// gives "True" or "False", and everything else uses QVariant::toString.
QString variantToText(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return CurrToStr(value.value<Currency>());
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDouble(value.toDouble());
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime());
    case QMetaType::QDate:
        return DateToStr(TDateTime::fromQDate(value.toDate()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace RecordCodec
