#pragma once

#include "core/JanelasModaisTestSupport.h"
#include "data/ModulosIrmaosTestSupport.h"
#include "support/WindowTesting.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include <memory>

// The registration windows' tests: the system data module and every module
// data module over a fresh database, as the program has them when a user
// opens a window from the main window; the window under test shown and
// active, driven by its buttons and grids, its questions answered by the
// scripted dialogs.
class JanelasCadastroTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        sistema();
        modulos = std::make_unique<ModulosIrmaos>();
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &aberta : abertas)
            delete aberta.data();
        FreeClosedWindows();
        modulos.reset();
        SistemaTest::TearDown();
    }

    // A new window of the class, shown and active.
    template <class Janela, class... Argumentos>
    Janela &abrir(Argumentos &&...argumentos)
    {
        auto *nova = new Janela(std::forward<Argumentos>(argumentos)...);
        janela = nova;
        abertas.append(nova);
        ShowActive(*nova);
        return *nova;
    }

    template <class T = QWidget>
    T *achar(const QString &nome)
    {
        T *achado = janela ? janela->findChild<T *>(nome) : nullptr;
        EXPECT_NE(achado, nullptr) << nome.toStdString();
        return achado;
    }
    void clicar(const QString &botao) { achar<QAbstractButton>(botao)->click(); }

    // A modal window just shown made the active one, so that keys and focus
    // go where a user's would.
    static void ativar(QWidget *modal)
    {
        modal->activateWindow();
        QApplication::setActiveWindow(modal);
    }
    // Types into a control of the active window.
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        if (auto *linha = qobject_cast<QLineEdit *>(controle))
            linha->selectAll();
        TypeText(controle, texto);
    }

    // Types into a grid's cell as a user does (the cell's editor opens with
    // the first key and the dataset goes into edit).
    static void digitarNaCelula(DBGrid *grade, int linha, const QString &campo, const QString &texto)
    {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, grade->ColumnOf(campo)));
        TypeText(grade, texto);
    }
    // The text a grid's cell shows.
    static QString celula(DBGrid *grade, int linha, const QString &campo)
    {
        return grade->CellText(grade->model()->index(linha, grade->ColumnOf(campo)));
    }

    // Closes the window as its frame's button does; whether it closed.
    bool fecharJanela()
    {
        janela->close();
        FreeClosedWindows();
        return janela.isNull();
    }

    std::unique_ptr<ModulosIrmaos> modulos;
    QPointer<QWidget> janela;
    // Every window a test opened, freed before the data modules go.
    QList<QPointer<QWidget>> abertas;
};
