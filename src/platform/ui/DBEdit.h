#pragma once

#include "platform/ui/EditMask.h"
#include "platform/ui/FieldLink.h"

#include <QLineEdit>

// A line edit bound to a field (`edtNome`), optionally with an edit mask
// ("###.###.###-##;0;_"). Shows the field's text; what is typed goes into
// the field when the focus leaves or the row is posted (an incomplete masked
// text is refused there with "Valor de entrada inválido..."); Esc drops
// what was typed. A masked edit reached by a key or a click takes typing
// from its first position not typed yet. Without a data source it is a plain (masked) edit whose
// value is MaskedValue().
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

    void SetEditMask(const QString &mask);
    const EditMask &GetEditMask() const { return m_mask; }
    // The value as it would be stored: without the mask's blanks (and its
    // literals when the mask does not keep them).
    QString MaskedValue() const;
    // Shows a value given in its stored form.
    void SetMaskedValue(const QString &value);

    static QString InvalidInputMessage();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // The field as text in this edit, and the edit's value into the field;
    // editors of dates and amounts replace them.
    virtual QString FieldText(const Field &field) const;
    virtual void StoreText(Field &field, const QString &value);
    // Shows a value in its stored form.
    void showValue(const QString &value);
    void load();

private:
    void store();
    bool typeMasked(QKeyEvent *event);
    void applyMasked(const EditMask::Edit &edit);
    // Puts the cursor on the first position not typed yet, when it stands
    // past it (or anywhere, with `always`); nothing when all are typed.
    void placeAtFirstBlank(bool always);

    EditMask m_mask;
    bool m_placeOnRelease = false;
};
