/*
 * Implements a dataset field. A data field reads the dataset's current read row through
 * RecordCodec, a calculated field reads the slot that computeCalculated fills, and a lookup field
 * reads through Lookup on another dataset. Values are formatted for display and editing from
 * explicit formats, or from defaults derived from type, name and scale. Every setter goes through
 * assign, which checks numbers and dates of data fields and then hands the value to the dataset's
 * setFieldValue. Column facts such as SQL type and scale come from column(), which throws for an
 * unbound field, so the methods that depend on it test m_bound first.
 */
#include "platform/db/Field.h"

#include "platform/base/DateTimeFormatting.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/NumberFormatting.h"
#include "platform/base/Win1252.h"
#include "platform/db/Dataset.h"
#include "platform/db/Record.h"

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

Currency currencyOf(const QVariant &v)
{
    // Null gives a zero Currency. Text uses a comma as the decimal separator when it contains one,
    // so "12,50" parses as twelve and a half, and text that does not parse throws.
    if (!v.isValid() || v.isNull())
        return Currency();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Currency(std::int64_t(v.toLongLong()));
    case QMetaType::QString: {
        QString text = v.toString();
        auto value = Currency::parse(text, text.contains(u',') ? u',' : u'.');
        if (!value)
            throw Exception(QStringLiteral("\"%1\" não é um valor válido.").arg(text));
        return *value;
    }
    default:
        return Currency::fromDouble(v.toDouble());
    }
}

double doubleOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

std::int64_t integerOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return std::int64_t(std::nearbyint(v.value<Currency>().toDouble()));
    // Text is trimmed, and blank text gives 0 instead of an error.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        std::int64_t value = v.toString().trimmed().toLongLong(&ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(v.toString()));
        return value;
    }
    // Doubles and Currency are rounded with nearbyint, that is, in the current rounding mode.
    return std::int64_t(std::nearbyint(v.toDouble()));
}

bool isNumber(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Numeric
        || type == FieldType::Float;
}

// The decimal places of the first section of a FormatFloat mask, as an
// editing mask: "#,##0.00" and "0.00 %" edit as "0.00"; none as "0".
QString editMaskOf(const QString &displayMask)
{
    // Only the first section, the one for positive numbers, is used.
    QString section = displayMask.section(u';', 0, 0);
    int point = section.indexOf(u'.');
    QString decimals;
    // Runs only when there is a point. It gathers the '0' and '#' after it, skips commas and stops
    // at any other character, so "0.00 %" gives "00".
    for (int i = point + 1; point >= 0 && i < section.size(); ++i) {
        QChar ch = section.at(i);
        if (ch == u'0' || ch == u'#')
            decimals += ch;
        else if (ch != u',')
            break;
    }
    return decimals.isEmpty() ? QStringLiteral("0") : QStringLiteral("0.") + decimals;
}

// Text typed in a display form back into the plain form the fields read:
// blanks and a trailing "%" dropped, thousands separators removed when the
// decimal separator is there too ("1.234,50" -> "1234,50").
QString plainNumberText(QString text)
{
    text = text.trimmed();
    if (text.endsWith(u'%'))
        text = text.chopped(1).trimmed();
    const FormatSettings &settings = FormatSettings::current();
    // Separators are stripped only when a decimal separator is present. With ',' as the decimal
    // separator and '.' for thousands, "1.234,50" becomes "1234,50", while "1.234" is left as it
    // is.
    if (text.contains(settings.decimalSeparator))
        text.remove(settings.thousandSeparator);
    return text;
}

// The number a value assigned to a numeric field stands for; nullopt for
// text that is not a number.
std::optional<double> fieldNumberOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    if (value.typeId() == QMetaType::QString) {
        QString text = plainNumberText(value.toString());
        // When there is a comma, dots are dropped and the comma becomes the point: "1234,50"
        // becomes "1234.50".
        if (text.contains(u','))
            text = text.remove(u'.').replace(u',', u'.');
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? std::optional<double>(number) : std::nullopt;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    if (value.canConvert<double>())
        return value.toDouble();
    return std::nullopt;
}

QString fieldShownValue(const QVariant &value, double number)
{
    // Typed text is shown as the user typed it; other values go through FloatToStr.
    return value.typeId() == QMetaType::QString ? value.toString().trimmed() : FloatToStr(number);
}

bool columnKeptAsDouble(const ColumnLayout &column)
{
    // These SQL types hold money as a double instead of a scaled integer.
    return column.sqlType == SQL_DOUBLE || column.sqlType == SQL_FLOAT || column.sqlType == SQL_D_FLOAT;
}

} // namespace

Field::Field(Dataset *dataset, QString name, FieldKind kind)
    : m_dataset(dataset), m_name(std::move(name)), m_kind(kind)
{
}

const Row *Field::readRow() const
{
    return m_dataset->rowForRead();
}

const ColumnLayout &Field::column() const
{
    if (!m_bound)
        throw Exception(QStringLiteral("O campo %1 não faz parte de %2.").arg(m_name, m_dataset->Name()));
    return m_dataset->layout().columns[m_column];
}

Field &Field::SetSize(int size)
{
    m_declaredSize = size;
    // The declared size is always recorded. The effective size takes it when it is positive and no
    // size is set yet, or it is smaller, or the field is unbound. So with a bound column of size
    // 40, SetSize(60) keeps 40 and SetSize(20) gives 20.
    if (size > 0 && (m_size == 0 || size < m_size || !m_bound))
        m_size = size;
    return *this;
}

Field &Field::SetRequired(bool required)
{
    m_required = required;
    m_requiredSet = true;
    return *this;
}

Field &Field::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_readOnlySet = true;
    return *this;
}

Field &Field::SetDisplayLabel(const QString &label)
{
    m_displayLabel = label;
    return *this;
}

Field &Field::SetDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    // A reset makes views read every display text again in the new format.
    m_dataset->notify(DatasetChange::Reset);
    return *this;
}

Field &Field::SetEditFormat(const QString &format)
{
    m_editFormat = format;
    return *this;
}

QString Field::effectiveDisplayFormat() const
{
    // An explicit format wins, and non-numeric types only ever use it. A number named VL_… gets
    // "#,##0.00"; otherwise a scale of 2 gives "0.00" and a scale of 0 gives no format, so plain
    // text is shown.
    if (!m_displayFormat.isEmpty() || !isNumber(m_type))
        return m_displayFormat;
    if (m_name.startsWith(QStringLiteral("VL_"), Qt::CaseInsensitive))
        return QStringLiteral("#,##0.00");
    int scale = Scale();
    return scale > 0 ? QStringLiteral("0.") + QString(scale, u'0') : QString();
}

QString Field::effectiveEditFormat() const
{
    if (!m_editFormat.isEmpty())
        return m_editFormat;
    QString display = effectiveDisplayFormat();
    if (display.isEmpty() || m_type == FieldType::DateTime || !isNumber(m_type))
        return display;
    // For example, a display format of "#,##0.00" edits as "0.00".
    return editMaskOf(display);
}

QString Field::formattedText(const Row &row, const QString &format) const
{
    if (format.isEmpty())
        return textOf(row);
    QVariant value = valueOf(row);
    if (!value.isValid() || value.isNull())
        return QString();
    if (m_type == FieldType::DateTime)
        return FormatDateTime(format, TDateTime::fromQDateTime(value.toDateTime()));
    if (!isNumber(m_type))
        return textOf(row);
    if (value.metaType() == QMetaType::fromType<Currency>())
        return FormatCurr(format, value.value<Currency>());
    // Numeric columns and VL_ names format through Currency; other numbers format as floats.
    if (m_type == FieldType::Numeric || m_name.startsWith(QStringLiteral("VL_"), Qt::CaseInsensitive))
        return FormatCurr(format, Currency::fromDouble(value.toDouble()));
    return FormatFloat(format, value.toDouble());
}

QString Field::displayTextOf(const Row &row) const
{
    return formattedText(row, effectiveDisplayFormat());
}

QString Field::editTextOf(const Row &row) const
{
    return formattedText(row, effectiveEditFormat());
}

QString Field::DisplayText() const
{
    const Row *row = readRow();
    return row ? displayTextOf(*row) : QString();
}

QString Field::EditText() const
{
    const Row *row = readRow();
    return row ? editTextOf(*row) : QString();
}

void Field::SetText(const QString &text)
{
    const bool isText = m_type == FieldType::String || m_type == FieldType::FixedChar || m_type == FieldType::Memo;
    // Empty text clears any field, while whitespace-only text clears only the non-text types,
    // since text fields keep their spaces.
    if (text.isEmpty() || (!isText && text.trimmed().isEmpty())) {
        Clear();
        return;
    }
    if (!isNumber(m_type)) {
        SetAsString(text);
        return;
    }
    const QString number = plainNumberText(text);
    // Money kept as a double keeps the decimals of its column, as the
    // integer-scaled ones do.
    const std::optional<double> typed = fieldNumberOf(number);
    // This rounding path applies only to a finite value within MaxValue, in a bound double column
    // with positive scale. With scale 2, "12,3456" gives 1234.56, which rounds to 1235 and so to
    // 12.35.
    if (typed && std::isfinite(*typed) && m_bound && columnKeptAsDouble(column()) && Scale() > 0
        && std::fabs(*typed) <= MaxValue()) {
        const double power = std::pow(10.0, Scale());
        // Checked on the typed text, so an error message quotes what the user typed.
        checkNumber(number);
        SetAsFloat(double(std::nearbyint((long double)*typed * power) / power));
        return;
    }
    // Every other number reaches assign as cleaned text, and checkNumber validates it there.
    SetAsString(number);
}

double Field::MaxValue() const
{
    if (m_kind != FieldKind::Data || !m_bound)
        return 0;
    const ColumnLayout &c = column();
    double limit = 0;
    // The integer type's maximum is divided by ten per decimal place: SQL_LONG with scale -2 gives
    // 21474836.47. Any other type gives 0, which means no range check.
    switch (c.sqlType) {
    case SQL_SHORT:
        limit = 32767;
        break;
    case SQL_LONG:
        limit = 2147483647.0;
        break;
    case SQL_INT64:
        limit = 9223372036854775807.0;
        break;
    case SQL_DOUBLE:
        // Money in dialect 1: what the program computes it with.
        return c.scale < 0 ? Currency::max().toDouble() : 0;
    default:
        return 0;
    }
    for (int i = 0; i < -c.scale; ++i)
        limit /= 10;
    return limit;
}

int Field::Scale() const
{
    if (m_kind != FieldKind::Data || !m_bound)
        return 0;
    // Column scales are negative, so a scale of -2 means 2 decimals.
    return std::max(0, -column().scale);
}

QVariant Field::valueOf(const Row &row) const
{
    switch (m_kind) {
    case FieldKind::Data:
        return RecordCodec::read(column(), row);
    case FieldKind::Calculated:
        // Fills row.calc before the slot is read.
        m_dataset->computeCalculated(row);
        return row.calc[m_calcSlot];
    case FieldKind::Lookup: {
        if (!m_lookupDataset || !m_lookupDataset->Active())
            return QVariant();
        QVariantList keys;
        // Key field names are separated by ';' and trimmed; any invalid key value gives an invalid
        // result and skips the lookup.
        for (const QString &name : m_keyFields.split(u';', Qt::SkipEmptyParts)) {
            QVariant key = m_dataset->FieldByName(name.trimmed()).valueOf(row);
            if (!key.isValid())
                return QVariant();
            keys << key;
        }
        return m_lookupDataset->Lookup(m_lookupKeys, keys, m_lookupResult);
    }
    }
    return QVariant();
}

QString Field::textOf(const Row &row) const
{
    if (m_kind == FieldKind::Data)
        return RecordCodec::asString(column(), row);
    QVariant v = valueOf(row);
    return v.isValid() ? RecordCodec::variantToText(v) : QString();
}

bool Field::IsNull() const
{
    const Row *row = readRow();
    // Having no row reads as null.
    if (!row)
        return true;
    if (m_kind == FieldKind::Data)
        return RecordCodec::isNull(column(), *row);
    QVariant v = valueOf(*row);
    return !v.isValid() || v.isNull();
}

QString Field::AsString() const
{
    const Row *row = readRow();
    return row ? textOf(*row) : QString();
}

int Field::AsInteger() const
{
    return int(AsLargeInt());
}

std::int64_t Field::AsLargeInt() const
{
    const Row *row = readRow();
    if (!row)
        return 0;
    if (m_kind == FieldKind::Data)
        return RecordCodec::asInt64(column(), *row);
    return integerOf(valueOf(*row));
}

double Field::AsFloat() const
{
    const Row *row = readRow();
    if (!row)
        return 0;
    if (m_kind == FieldKind::Data)
        return RecordCodec::asDouble(column(), *row);
    return doubleOf(valueOf(*row));
}

Currency Field::AsCurrency() const
{
    const Row *row = readRow();
    if (!row)
        return Currency();
    if (m_kind == FieldKind::Data)
        return Currency::fromRaw(RecordCodec::asCurrencyRaw(column(), *row));
    return currencyOf(valueOf(*row));
}

QDateTime Field::AsDateTime() const
{
    const Row *row = readRow();
    // Having no row, or a calculated value that is not a date-time, gives RecordCodec's zero
    // date-time.
    if (!row)
        return RecordCodec::zeroDateTime();
    if (m_kind == FieldKind::Data)
        return RecordCodec::asDateTime(column(), *row);
    QVariant v = valueOf(*row);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : RecordCodec::zeroDateTime();
}

bool Field::AsBoolean() const
{
    const Row *row = readRow();
    if (!row)
        return false;
    if (m_kind == FieldKind::Data)
        return RecordCodec::asBoolean(column(), *row);
    return valueOf(*row).toBool();
}

QVariant Field::Value() const
{
    const Row *row = readRow();
    return row ? valueOf(*row) : QVariant();
}

QVariant Field::OldValue() const
{
    const Row *original = m_dataset->m_original.get();
    // In Edit with a saved original, the value comes from the original row; in Insert there is
    // none; in any other state it is the current value.
    if (m_kind == FieldKind::Data && original && m_dataset->State() == DatasetState::Edit)
        return RecordCodec::read(column(), *original);
    if (m_dataset->State() == DatasetState::Insert)
        return QVariant();
    return Value();
}

QByteArray Field::AsBytes() const
{
    const Row *row = readRow();
    if (!row || IsNull())
        return QByteArray();
    QVariant value = valueOf(*row);
    // Byte values come back as they are; anything else is the text encoded as Win1252.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : Win1252::encode(AsString());
}

void Field::SetAsBytes(const QByteArray &value)
{
    // A null byte array clears the field, while an empty non-null one assigns empty bytes.
    assign(value.isNull() ? QVariant() : QVariant(value));
}

void Field::SetAsString(const QString &value)
{
    assign(value);
}

void Field::SetAsInteger(std::int64_t value)
{
    assign(qint64(value));
}

void Field::SetAsFloat(double value)
{
    assign(value);
}

void Field::SetAsCurrency(Currency value)
{
    assign(QVariant::fromValue(value));
}

void Field::SetAsDateTime(const QDateTime &value)
{
    // An invalid date-time clears the field.
    assign(value.isValid() ? QVariant(value) : QVariant());
}

void Field::SetAsBoolean(bool value)
{
    assign(value);
}

void Field::SetValue(const QVariant &value)
{
    assign(value);
}

void Field::Clear()
{
    assign(QVariant());
}


// A number past the column's range is refused here, in words the user
// understands, rather than by the buffer or the server.
void Field::checkRange(const QVariant &value) const
{
    const double limit = MaxValue();
    // Returns when there is no limit, the value is null, or it is not a number, since checkNumber
    // reports those.
    if (limit <= 0 || !value.isValid() || value.isNull())
        return;
    const std::optional<double> number = fieldNumberOf(value);
    if (!number)
        return;
    // The money type's limit in its own digits (a double rounds them).
    const bool money = m_bound && columnKeptAsDouble(column());
    // Allows half a unit of the last decimal: with scale 2 and a limit of 21474836.47, values up
    // to 21474836.475 pass. For money columns the message quotes the Currency maximum.
    if (std::fabs(*number) > limit + 0.5 * std::pow(10.0, -Scale()))
        throw Exception(QStringLiteral("O valor %1 é grande demais para o campo %2 (o limite é %3).")
                            .arg(fieldShownValue(value, *number), DisplayLabel(),
                                 money ? FormatCurr(QStringLiteral("#,##0.##"), Currency::max())
                                       : FormatFloat(QStringLiteral("#,##0.##"), limit)));
}

// Text that is not a number, and "nan" or "inf" (which the conversion
// would take), never reach a numeric column.
void Field::checkNumber(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return;
    const std::optional<double> number = fieldNumberOf(value);
    // A non-text value that does not convert is left to the conversion. Text that does not parse,
    // and nan or inf, are refused here.
    if (!number && value.typeId() != QMetaType::QString)
        return; // a type the conversion refuses in its own words
    if (!number || !std::isfinite(*number))
        throw Exception(QStringLiteral("\"%1\" não é um número válido para o campo %2.")
                            .arg(value.typeId() == QMetaType::QString ? value.toString().trimmed()
                                                                       : value.toString(),
                                 DisplayLabel()));
    checkRange(value);
}

// A date the database keeps: a calendar date of the years 1 to 9999.
void Field::checkDate(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return;
    QString shown = value.toString().trimmed();
    // Dates are quoted as dd/MM/yyyy in the message.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        shown = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString refused = QStringLiteral("\"%1\" não é uma data válida para o campo %2.").arg(shown, DisplayLabel());
    QDateTime date;
    try {
        // A conversion failure becomes the same message as an out-of-range year.
        date = RecordCodec::dateTimeOf(value);
    } catch (const Exception &) {
        throw Exception(refused);
    }
    if (!date.isValid() || date.date().year() < 1 || date.date().year() > 9999)
        throw Exception(refused);
}

void Field::SetValueIfChanged(const QVariant &value)
{
    // Passes quietWhenSame as true; setFieldValue decides what counts as the same.
    assign(value, true);
}

void Field::assign(const QVariant &value, bool quietWhenSame)
{
    // Checks apply to data fields only, so calculated and lookup values go straight to the
    // dataset.
    if (m_kind == FieldKind::Data && isNumber(m_type))
        checkNumber(value);
    else if (m_kind == FieldKind::Data && m_type == FieldType::DateTime)
        checkDate(value);
    m_dataset->setFieldValue(*this, value, quietWhenSame);
}
