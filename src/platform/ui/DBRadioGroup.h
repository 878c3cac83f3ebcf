#pragma once

#include "platform/ui/FieldLink.h"

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QGridLayout;

// A group of radio buttons (`rgpProcurar`, " Procurar por: "), bound to a
// field or standing alone. Each item has a caption and the value stored for
// it (the caption when no values are given); a field holding none of the
// values leaves every button clear (ItemIndex -1). A choice of the user is
// stored at once and then OnClick runs.
class DBRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr) : DBRadioGroup(QString(), parent) {}
    explicit DBRadioGroup(const QString &caption, QWidget *parent = nullptr);

    void SetItems(const QStringList &captions, const QStringList &values = {});
    const QStringList &Items() const { return m_captions; }
    const QStringList &Values() const { return m_values; }
    void SetColumns(int columns);

    int ItemIndex() const;
    void SetItemIndex(int index);
    // The value of the chosen item; empty when none.
    QString Value() const;

    std::function<void()> OnClick;

private:
    void load();
    void store();
    void chosen(int index);
    void rebuild();

    QStringList m_captions;
    QStringList m_values;
    int m_columns = 1;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
};
