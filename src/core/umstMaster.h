#pragma once

#include "platform/ui/Form.h"

class CheckListBox;
class Dataset;
class StatusBar;

// Base of the dialogs, reports and detail windows (caption "Master ",
// fixed size, centred). Records its name as the window created last, shows
// the normal cursor when activated and closed, moves to the next control on
// Enter and closes on Esc (except where Enter has a meaning of its own:
// grids, memos, controls with Tag 1), and frees itself when closed.
//
// A window derives from it, names itself and fills ClientArea():
//
//   class TfrmSenha : public TmstMaster {
//   public:
//       explicit TfrmSenha(QWidget *parent = nullptr) : TmstMaster(QStringLiteral("frmSenha"), parent)
//       {
//           setWindowTitle(QStringLiteral("Senha"));
//           auto *layout = new QGridLayout(ClientArea());
//           ...
//       }
//   };
class TmstMaster : public Form {
    Q_OBJECT
public:
    explicit TmstMaster(const QString &name, QWidget *parent = nullptr);
    ~TmstMaster() override;

    StatusBar *stbStatus;

    // The values of `field` (as text) of the records whose items are checked
    // in the list, which holds one item per record in the dataset's order;
    // separated by "," with an item holding a blank, a comma or a double
    // quote enclosed in double quotes ("1,5"; "" when nothing is checked).
    // Walks the dataset from its first record.
    virtual QString ListarMarcados(CheckListBox &lista, Dataset &dataset, const QString &field);

    void FormShow() override;
    void FormActivate() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    void FormClose() override;

protected:
    // Where the window puts its controls (above the status bar).
    QWidget *ClientArea() const { return m_client; }

private:
    QWidget *m_client;
};

// Delphi's delimited text: items separated by ",", an item holding a blank
// (or any character up to a blank), a comma or a double quote enclosed in
// double quotes, its double quotes doubled.
QString DelimitedText(const QStringList &items);
