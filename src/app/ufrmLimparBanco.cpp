/*
 * Builds the window that deletes the records of a chosen period, and its guarded entry point.
 * Button1Click runs one LimpezaBanco pass on the system database, writes each output line into
 * memSaida and asks for confirmation with the total count. On failure it tells the user that
 * nothing was deleted. AbrirLimpezaBanco checks the group's access code, then asks for the
 * authentication code, and opens the tool modally only when both pass.
 */
#include "app/ufrmLimparBanco.h"

#include "data/comum/LimpezaBanco.h"
#include "app/RegistroJanelas.h"
#include "app/ufrmAutenticacao.h"
#include "core/TeclasTextoSomenteLeitura.h"
#include "core/udtmSistema.h"
#include "platform/base/IniFile.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DialogService.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QDateEdit *campoData(QWidget *parent, const char *nome)
{
    // Both date fields start on today's date, shown day first with a calendar popup.
    auto *campo = new QDateEdit(QDate::currentDate(), parent);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setCalendarPopup(true);
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return campo;
}

} // namespace

TfrmLimparBanco::TfrmLimparBanco(QWidget *owner)
    : TmstMaster(QStringLiteral("frmLimparBanco"), owner)
{
    setWindowTitle(QStringLiteral("Limpar Banco de Dados"));
    QWidget *area = ClientArea();
    edtDataInicial = campoData(area, "edtDataInicial");
    edtDataFinal = campoData(area, "edtDataFinal");
    Button1 = new QPushButton(QStringLiteral("Executar Rotina"), area);
    Button1->setObjectName(QStringLiteral("Button1"));
    memSaida = new QPlainTextEdit(area);
    memSaida->setObjectName(QStringLiteral("memSaida"));
    memSaida->setReadOnly(true);
    memSaida->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *grade = new QGridLayout(area);
    grade->addWidget(new QLabel(QStringLiteral("Período a ser apagado"), area), 0, 0, 1, 5);
    grade->addWidget(edtDataInicial, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("a"), area), 1, 1);
    grade->addWidget(edtDataFinal, 1, 2);
    grade->addWidget(Button1, 1, 3);
    grade->addWidget(memSaida, 2, 0, 1, 5);
    grade->setColumnStretch(4, 1);
    resize(520, 440);

    OnClick(Button1, [this] { Button1Click(); });
}

void TfrmLimparBanco::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (!TeclasEmTextoSomenteLeitura(memSaida, key))
        TmstMaster::FormKeyDown(key, modifiers);
}

void TfrmLimparBanco::Button1Click()
{
    LimpezaBanco limpeza(dtmSistema()->IBODatabase);
    limpeza.OnSaida = [this](const QString &linha) {
        memSaida->appendPlainText(linha);
        // repaint draws each line at once, because Executar does not return to the event loop
        // until it finishes.
        memSaida->repaint();
    };
    limpeza.OnConfirmar = [](int total) {
        return Dialogs().Question(
            QStringLiteral("Serão apagados %1 registro(s) do período. Confirma a exclusão?").arg(total));
    };
    WaitCursor ampulheta;
    // Only a failed run gets a message; any other result returns quietly.
    if (limpeza.Executar(edtDataInicial->date(), edtDataFinal->date()) != LimpezaBanco::Resultado::Falhou)
        return;
    QString mensagem = QStringLiteral("A limpeza do banco de dados foi interrompida por um erro e desfeita: nenhum "
                                      "registro foi apagado.");
    // The error detail, when there is one, follows the message after a blank line.
    if (!limpeza.Erro().isEmpty())
        mensagem += QStringLiteral("\r\r") + limpeza.Erro();
    Dialogs().Warning(mensagem);
}

QString SenhaLimpezaBanco()
{
    // Read on every call, so a change to sistema.ini takes effect on the next opening.
    const IniFile ini(QDir(dtmSistema()->CaminhoSistema).filePath(QStringLiteral("sistema.ini")));
    return ini.ReadString(QStringLiteral("Sistema"), QStringLiteral("SenhaLimpezaBanco"), QStringLiteral("7462"));
}

void AbrirLimpezaBanco(QWidget *dono)
{
    if (!dtmSistema()->TemAcesso(QString::fromLatin1(CodigoAcessoLimpezaBanco))) {
        Dialogs().Warning(QStringLiteral("Este usuário não tem acesso a esta rotina."));
        return;
    }
    TfrmAutenticacao autenticacao(dono);
    // The typed code must match exactly, including case; a wrong code closes the dialog without
    // saying why.
    if (autenticacao.exec() != QDialog::Accepted || autenticacao.edtSenha->text() != SenhaLimpezaBanco())
        return;
    AbrirModal<TfrmLimparBanco>()(dono);
}
