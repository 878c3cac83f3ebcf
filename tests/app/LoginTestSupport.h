#pragma once

#include "core/JanelasModaisTestSupport.h"

#include "app/ufrmLogin.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// Logs in through the login dialog that came up (an action of
// RespostasModais): types the name and the password and clicks OK.
inline RespostasModais::Acao EntrarComo(const char *nome, const char *senha)
{
    return [=](QWidget *janela) {
        auto *login = qobject_cast<TfrmLogin *>(janela);
        ASSERT_NE(login, nullptr) << janela->objectName().toStdString();
        login->edtNome->setText(QString::fromUtf8(nome));
        login->edtSenha->setText(QString::fromUtf8(senha));
        ClicarDepois(login->btnOK);
    };
}
