#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// Creates the window of a menu entry or toolbar button owned by `dono` (the
// main window), shows it modally and returns when it has closed.
using AbridorJanela = std::function<void(QWidget *dono)>;
// A step before a window opens (a choice the user makes, a check with its
// message): false stops the opening.
using PrecondicaoJanela = std::function<bool(QWidget *dono)>;

// Which window each entry of the main window opens, by the entry's
// component name ("mnuCadClientes"; a button of the toolbar alone by its
// own name, "btnManifestos"). An entry without an opener stays disabled.
//
// The issue that builds a window connects it in RegistrarJanelas
// (AbridoresJanelas.cpp):
//
//   registro.Registrar(QStringLiteral("mnuCadClientes"), AbrirModal<TcadClientes>());
//   registro.RegistrarPrecondicao(QStringLiteral("mnuMovVendas"), EscolherSerieVendas);
class RegistroJanelas {
public:
    void Registrar(const QString &entrada, AbridorJanela abridor);
    void RegistrarPrecondicao(const QString &entrada, PrecondicaoJanela precondicao);
    bool Registrada(const QString &entrada) const;

    // Runs the entry's precondition, then (with `ampulheta`) sets the
    // hourglass, which the window sets back when it is activated, and runs
    // the opener. False when the entry has no opener or its precondition
    // stopped the opening.
    bool Abrir(const QString &entrada, QWidget *dono, bool ampulheta) const;
    // Runs the entry's opener alone, without its precondition or the
    // hourglass (a window opening a registration window by name). False
    // when the entry has no opener.
    bool AbrirJanela(const QString &entrada, QWidget *dono) const;

private:
    QHash<QString, AbridorJanela> m_abridores;
    QHash<QString, PrecondicaoJanela> m_precondicoes;
};

// The usual opener: a window of class Janela created owned by the main
// window, shown modally; when it has not freed itself on closing, the opener
// frees it.
template <class Janela>
AbridorJanela AbrirModal()
{
    return [](QWidget *dono) {
        QPointer<Janela> janela = new Janela(dono);
        janela->ShowModal();
        delete janela.data();
    };
}
