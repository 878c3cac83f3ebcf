#include "platform/db/Field.h"

#include "platform/base/Exception.h"
#include "platform/db/Dataset.h"
#include "platform/db/Record.h"

#include <algorithm>
#include <cmath>

namespace {

Currency currencyOf(const QVariant &v)
{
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
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        std::int64_t value = v.toString().trimmed().toLongLong(&ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(v.toString()));
        return value;
    }
    return std::int64_t(std::nearbyint(v.toDouble()));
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

int Field::Scale() const
{
    if (m_kind != FieldKind::Data || !m_bound)
        return 0;
    return std::max(0, -column().scale);
}

QVariant Field::valueOf(const Row &row) const
{
    switch (m_kind) {
    case FieldKind::Data:
        return RecordCodec::read(column(), row);
    case FieldKind::Calculated:
        m_dataset->computeCalculated(row);
        return row.calc[m_calcSlot];
    case FieldKind::Lookup: {
        if (!m_lookupDataset || !m_lookupDataset->Active())
            return QVariant();
        QVariantList keys;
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
    if (m_kind == FieldKind::Data && original && m_dataset->State() == DatasetState::Edit)
        return RecordCodec::read(column(), *original);
    if (m_dataset->State() == DatasetState::Insert)
        return QVariant();
    return Value();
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

void Field::assign(const QVariant &value)
{
    m_dataset->setFieldValue(*this, value);
}
