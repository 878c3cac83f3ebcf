#pragma once

#include "platform/ui/DBEdit.h"

class Currency;

// An amount editor (`edtValorDesconto`): right-aligned, shown with the
// display format ("#,##0.00" unless set) and edited as a plain number
// ("1234,56"). Typed text accepts the decimal comma, thousands dots, or a
// decimal point when there is no comma. An empty editor stores NULL; text
// that is no number is refused when the value is written.
class DBCurrencyEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBCurrencyEdit(QWidget *parent = nullptr);

    void SetDisplayFormat(const QString &format);
    const QString &DisplayFormat() const { return m_displayFormat; }

    // The amount shown (0 when empty); throws EConvertError on text that is
    // no number.
    Currency Value() const;
    void SetValue(Currency value);
    bool IsEmpty() const;

    // Text as typed by a user, read as an amount.
    static std::optional<Currency> ParseAmount(const QString &text);

protected:
    QString FieldText(const Field &field) const override;
    void StoreText(Field &field, const QString &value) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString shown(Currency value) const;
    Currency parse(const QString &text) const;

    QString m_displayFormat = QStringLiteral("#,##0.00");
    bool m_formatSet = false;
};
