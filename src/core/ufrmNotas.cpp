#include "core/ufrmNotas.h"

#include "core/TeclaEnterBotao.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "platform/ui/WindowKeys.h"

#include <QApplication>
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
    if (sistema.NotasVersao.isEmpty())
        linhas << QStringLiteral("* Notas não informada para esta versão");
    else
        linhas << sistema.NotasVersao;
    memNotas->setPlainText(linhas.join(u'\n'));
}

void TfrmNotas::FormShow()
{
    TmstMaster::FormShow();
    btnFechar->setFocus();
}

void TfrmNotas::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (ClicarBotaoComEnter(key))
        return;
    // The notes are read-only text, not data: Enter and Esc keep the
    // window's meaning in them too (the base class leaves both keys to a
    // memo).
    if (QApplication::focusWidget() == memNotas) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            SelectNextControl(memNotas);
        } else if (key == Qt::Key_Escape) {
            key = 0;
            close();
        }
        return;
    }
    TmstMaster::FormKeyDown(key, modifiers);
}

void TfrmNotas::FormClose()
{
    m_sistema.GravarOcultarNotas(chkOcultarNotas->isChecked());
    TmstMaster::FormClose();
}
