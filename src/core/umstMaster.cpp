/*
 * Sets up the common dialog frame, a client panel over a status bar, with its fixed size,
 * busy-cursor reset and key handling. It also provides ListarMarcados and the DelimitedText
 * formatter it uses. ListarMarcados walks the dataset and the check list in step, and
 * DelimitedText joins the collected values into one comma-separated line.
 */
#include "core/umstMaster.h"

#include "core/BaseFormSupport.h"
#include "platform/db/Dataset.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
#include <QVBoxLayout>

TmstMaster::TmstMaster(const QString &name, QWidget *parent)
    : Form(parent)
{
    QVBoxLayout *layout = SetUpBaseForm(*this, name, QStringLiteral("Master "), Qt::MSWindowsFixedSizeDialogHint, 0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("pnlCliente"));
    // Stretch 1 gives the client panel all spare height, so the status bar stays at the bottom.
    layout->addWidget(m_client, 1);
    stbStatus = NewStatusBar(this, {});
    layout->addWidget(stbStatus);
}

TmstMaster::~TmstMaster() = default;

void TmstMaster::FormShow()
{
    // A single border: the size the window opens with.
    setFixedSize(size());
}

void TmstMaster::FormActivate()
{
    Dialogs().ResetBusy();
}

void TmstMaster::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    HandleWindowKeys(QApplication::focusWidget(), key, true, true);
}

void TmstMaster::FormClose()
{
    Dialogs().ResetBusy();
}

QString TmstMaster::ListarMarcados(CheckListBox &lista, Dataset &dataset, const QString &field)
{
    QStringList checked;
    dataset.First();
    while (!dataset.Eof()) {
        // RecNo counts from 1 and list items from 0, so record 1 pairs with item 0; this relies on
        // the list holding one item per record in the dataset's order.
        if (lista.Checked(dataset.RecNo() - 1))
            checked << dataset.FieldByName(field).AsString();
        dataset.Next();
    }
    return DelimitedText(checked);
}

QString DelimitedText(const QStringList &items)
{
    QStringList parts;
    for (const QString &item : items) {
        bool quote = false;
        // Any character up to a space (control characters included), a comma or a double quote
        // forces quoting: a b becomes "a b", and x"y becomes "x""y".
        for (QChar ch : item)
            quote = quote || ch <= u' ' || ch == u',' || ch == u'"';
        if (quote)
            parts << u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            parts << item;
    }
    // An empty list joins to an empty string.
    return parts.join(u',');
}
