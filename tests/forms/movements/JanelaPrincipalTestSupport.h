#pragma once

#include "app/AbridoresJanelas.h"
#include "app/RegistroJanelas.h"
#include "core/JanelasModaisTestSupport.h"
#include "support/WindowTesting.h"

#include <QString>
#include <QWidget>

#include <functional>

// Opens the window of a main-window entry as the program does (the entry's
// precondition and opener of AbridoresJanelas), runs `acao` on it once it
// is the active modal window, then closes it. Whether `acao` ran.
inline bool AbrirPelaJanelaPrincipal(const QString &entrada, const std::function<void(QWidget *janela)> &acao)
{
    RegistroJanelas registro;
    RegistrarJanelas(registro);
    if (!registro.Registrada(entrada))
        return false;
    QWidget principal;
    bool executada = false;
    RespostasModais respostas({[&](QWidget *janela) {
        acao(janela);
        executada = true;
        janela->close();
    }});
    registro.Abrir(entrada, &principal, true);
    FreeClosedWindows();
    return executada;
}
