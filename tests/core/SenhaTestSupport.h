#pragma once

#include "core/JanelasModaisTestSupport.h"
#include "core/ufrmSenha.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

// An answer to the password prompt (TfrmSenha::Autorizar): `usuario` and
// `senha` typed, then OK, or "Cancelar" when the user gives up.
inline RespostasModais::Acao RespostaSenha(const QString &usuario, const QString &senha, bool desistir = false)
{
    return [=](QWidget *janela) {
        auto *prompt = qobject_cast<TfrmSenha *>(janela);
        ASSERT_NE(prompt, nullptr);
        prompt->edtUsuario->setText(usuario);
        prompt->edtSenha->setText(senha);
        (desistir ? prompt->btnCancelar : prompt->btnOK)->click();
    };
}
