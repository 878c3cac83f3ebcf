#pragma once

#include "app/AbridoresJanelas.h"
#include "app/RegistroJanelas.h"
#include "core/AberturaCadastros.h"
#include "core/EscolhaSeries.h"
#include "core/JanelasModaisTestSupport.h"
#include "forms/movements/umovVendas.h"
#include "forms/registrations/ucadProdutos.h"
#include "support/WindowTesting.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

// The program's openers registered as at start; RegistrarJanelas also
// installs the hooks through which windows of other libraries open each
// other, which are cleared again when the object goes, so that the next
// test starts without them.
struct AbridoresPrograma {
    AbridoresPrograma() { RegistrarJanelas(registro); }
    ~AbridoresPrograma()
    {
        TmovVendas::AbrirEmissaoNFe = nullptr;
        TmovVendas::AbrirCobrancaImpressao = nullptr;
        TcadProdutos::AbrirEtiquetasProdutos = nullptr;
        InstalarAbridorCadastros({});
        InstalarEscolhaSeries({});
    }
    AbridoresPrograma(const AbridoresPrograma &) = delete;
    AbridoresPrograma &operator=(const AbridoresPrograma &) = delete;

    RegistroJanelas registro;
};

// Opens the window of a main-window entry as the program does (the entry's
// precondition and opener of AbridoresJanelas), runs `acao` on it once it
// is the active modal window, then closes it. The windows of the
// precondition (a picker) come first: `antes` answers them, in order.
// Whether `acao` ran.
inline bool AbrirPelaJanelaPrincipal(const QString &entrada, const std::function<void(QWidget *janela)> &acao,
                                     std::vector<RespostasModais::Acao> antes = {})
{
    AbridoresPrograma abridores;
    RegistroJanelas &registro = abridores.registro;
    if (!registro.Registrada(entrada))
        return false;
    QWidget principal;
    bool executada = false;
    antes.push_back([&](QWidget *janela) {
        acao(janela);
        executada = true;
        janela->close();
    });
    RespostasModais respostas(std::move(antes));
    registro.Abrir(entrada, &principal, true);
    FreeClosedWindows();
    return executada;
}

// The same in a window's test: the window opened is `janela` while `acao`
// runs; a window that does not open fails the test.
inline void AbrirEntradaPrincipal(QPointer<QWidget> &janela, const QString &entrada,
                                  const std::function<void(QWidget *janela)> &acao,
                                  std::vector<RespostasModais::Acao> antes = {})
{
    const bool aberta = AbrirPelaJanelaPrincipal(
        entrada,
        [&](QWidget *aberto) {
            janela = aberto;
            acao(aberto);
        },
        std::move(antes));
    EXPECT_TRUE(aberta) << entrada.toStdString();
}

// Clicks each of `botoes` of `dono` in turn and closes at once the window
// it opens: the names of the windows opened, in order, "-" for a button
// that opened none modally over `dono`.
inline QStringList JanelasAbertasPelosBotoes(QWidget &dono, const QStringList &botoes)
{
    QStringList abertas;
    for (const QString &botao : botoes) {
        QString aberta = QStringLiteral("-");
        RespostasModais respostas({[&](QWidget *janela) {
            if (janela->isModal() && janela->parentWidget() == &dono)
                aberta = janela->objectName();
            janela->close();
        }});
        auto *clicado = dono.findChild<QAbstractButton *>(botao);
        if (clicado)
            clicado->click();
        abertas << (clicado ? aberta : QStringLiteral("no button ") + botao);
    }
    return abertas;
}

