/*
 * Builds a fixed-size password dialog: a masked line edit, OK as the default button mapped to
 * accept, and Cancelar mapped to reject. showEvent moves the focus to the password field each time
 * the dialog appears.
 */
#include "app/ufrmAutenticacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAutenticacao::TfrmAutenticacao(QWidget *owner)
    : QDialog(owner),
      edtSenha(new QLineEdit(this)),
      btnOK(new QPushButton(QStringLiteral("OK"), this)),
      btnCancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("frmAutenticacao"));
    setWindowTitle(QStringLiteral("Autenticação"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // Character code 42 is the asterisk, so typed characters show as * instead of the style's own
    // mask character.
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Because Cancelar is not auto-default, giving it focus does not take the default role from
    // OK, so Enter still accepts the dialog.
    btnCancelar->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Digite a Senha de Autenticação:"), this));
    layout->addWidget(edtSenha);
    layout->addLayout(botoes);
    // At least as wide as its title needs in the title bar (commonly in bold)
    // beside the frame's icon and buttons, so that it shows whole.
    QFont titulo = font();
    titulo.setBold(true);
    // Worked example: a bold title 200 px wide asks for a width of at least 360 px. The height
    // stays at the size hint's, because a height of 0 never expands it.
    setFixedSize(sizeHint().expandedTo(QSize(QFontMetrics(titulo).horizontalAdvance(windowTitle()) + 160, 0)));
}

void TfrmAutenticacao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set after the base handler runs, so typing goes straight into the password
    // field whenever the dialog is shown.
    edtSenha->setFocus();
}
