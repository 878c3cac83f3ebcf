#pragma once

#include <QString>

#include <functional>

class QWidget;

// The registration windows a window opens by name (a "..." beside a box, a
// document's "&Produtos"), so that it needs no class of the registrations'
// library: the name of the main window's entry that opens one
// ("mnuCadClientes"), or the window's own name for one no entry opens
// ("cadTabelas"). The program installs at start how a name opens its window
// (RegistrarJanelas, from its openers; false for a name it does not know);
// until then a name opens nothing.
using AbridorCadastro = std::function<bool(const QString &cadastro, QWidget *dono)>;
void InstalarAbridorCadastros(AbridorCadastro abridor);

// Opens the registration window `cadastro` over `dono`, modally, and
// returns when it has closed; false when nothing opens it.
bool AbrirCadastro(const QString &cadastro, QWidget *dono);
