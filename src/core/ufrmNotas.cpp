/*
 * Builds and runs the release-notes window. It shows a read-only, unwrapped text with the company
 * and file name, the version and the module's NotasVersao lines, plus a "Não mostrar novamente"
 * box and a Fechar button that accepts. On close, the box's state goes to GravarOcultarNotas
 * before the base window's own close handling. InstalarNotasVersao sets the window as the module's
 * JanelaNotasVersao.
 */
#include "core/ufrmNotas.h"

#include "core/TeclaEnterBotao.h"
#include "core/TeclasTextoSomenteLeitura.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNotas::TfrmNotas(TdtmSistema &sistema, QWidget *parent)
    : TmstMaster(QStringLiteral("frmNotas"), parent),
      memNotas(new QPlainTextEdit(ClientArea())),
      chkOcultarNotas(new QCheckBox(QStringLiteral("Não mostrar novamente"), ClientArea())),
      btnFechar(new QPushButton(QStringLiteral("Fechar"), ClientArea())),
      m_sistema(sistema)
{
    setWindowTitle(QStringLiteral("Notas da Versão"));
    memNotas->setObjectName(QStringLiteral("memNotas"));
    chkOcultarNotas->setObjectName(QStringLiteral("chkOcultarNotas"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    memNotas->setReadOnly(true);
    memNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memNotas->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(chkOcultarNotas);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(memNotas);
    layout->addLayout(rodape);
    resize(520, 380);

    const TAppVerInfo &versao = *sistema.AppVerInfo;
    QStringList linhas{versao.CompanyName() + u' ' + versao.OriginalFilename(), QString(),
                       QStringLiteral("Versão %1").arg(versao.FileVersion()), QString()};
    // An empty note list still gets a placeholder line, so the text never ends at the version
    // header.
    if (sistema.NotasVersao.isEmpty())
        linhas << QStringLiteral("* Notas não informada para esta versão");
    else
        linhas << sistema.NotasVersao;
    memNotas->setPlainText(linhas.join(u'\n'));
}

void TfrmNotas::FormShow()
{
    TmstMaster::FormShow();
    // Focus starts on Fechar rather than on the notes, so the first Enter reaches the button.
    btnFechar->setFocus();
}

void TfrmNotas::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // Enter on a focused button and the keys the read-only text takes are handled by the two
    // helpers. Only keys that neither helper takes reach the base window.
    if (!ClicarBotaoComEnter(key) && !TeclasEmTextoSomenteLeitura(memNotas, key))
        TmstMaster::FormKeyDown(key, modifiers);
}

void TfrmNotas::FormClose()
{
    // The box is read before the base close runs, while the window still exists.
    m_sistema.GravarOcultarNotas(chkOcultarNotas->isChecked());
    TmstMaster::FormClose();
}

void InstalarNotasVersao(TdtmSistema &sistema)
{
    // The window frees itself when it closes.
    sistema.JanelaNotasVersao = [&sistema] { (new TfrmNotas(sistema))->ShowModal(); };
}
