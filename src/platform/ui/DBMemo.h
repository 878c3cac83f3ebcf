#pragma once

#include "platform/ui/FieldLink.h"

#include <QPlainTextEdit>

// A multi-line text bound to a field (`edtObservacoes`, TL_OBSERVACOES).
// Enter makes a new line here: the window's Enter-to-next-control key does
// not apply. The text goes into the field when the focus leaves or the row
// is posted.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void store();
    void keepWithinWidth();
    bool m_loading = false;
};
