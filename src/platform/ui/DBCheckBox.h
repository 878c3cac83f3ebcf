#pragma once

#include "platform/ui/FieldLink.h"

#include <QCheckBox>

// A check box bound to a one-letter field (`chkSituacao`): ticked when the
// field holds the checked value, stored at once when the user ticks or
// unticks it. The values are "S" and "N" unless set ('A'/'I' for a status).
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr) : DBCheckBox(QString(), parent) {}
    explicit DBCheckBox(const QString &caption, QWidget *parent = nullptr);

    void SetValues(const QString &checked, const QString &unchecked);
    const QString &ValueChecked() const { return m_checked; }
    const QString &ValueUnchecked() const { return m_unchecked; }

protected:
    void nextCheckState() override;

private:
    void load();
    void store();

    QString m_checked = QStringLiteral("S");
    QString m_unchecked = QStringLiteral("N");
};
