#pragma once

#include "support/JanelasCadastroTestSupport.h"

#include "app/AbridoresJanelas.h"
#include "app/RegistroJanelas.h"
#include "core/AberturaCadastros.h"
#include "core/CaixaLeituraCodigo.h"
#include "core/Documento.h"
#include "core/EscolhaSeries.h"
#include "core/JanelasModaisTestSupport.h"
#include "core/umstDocumento.h"
#include "data/comercial/udtmOvani.h"
#include "forms/movements/umovVendas.h"
#include "forms/registrations/ucadProdutos.h"
#include "platform/db/Query.h"

#include <QScopeGuard>

#include <algorithm>
#include <functional>

// The quotes' and orders' window tests: the module settings changed for a
// test, a code read by the window's code box, a window opened from the main
// window's entry and the items grid typed into.
class DocumentoVendaTest : public JanelasCadastroTest {
protected:
    void configurar(const char *atribuicoes)
    {
        executar(QStringLiteral("UPDATE OVN_CONFIGURACAO SET ") + QString::fromUtf8(atribuicoes));
        if (dtmOvani()->tblConfiguracao.Active())
            dtmOvani()->tblConfiguracao.Refresh();
    }
    void ler(const QString &codigo)
    {
        auto *caixa = achar<CaixaLeituraCodigo>(QStringLiteral("edtCodigoBarras"));
        caixa->setText(codigo);
        caixa->Ler();
    }

    // The window of the main window's entry `entrada`, opened as the main
    // window opens it (modal, owned by it): `passos` run while it is shown,
    // then it closes, whatever they left pending. Whether they ran.
    template <class Janela>
    bool abrirPeloMenu(const QString &entrada, const std::function<void(Janela &)> &passos)
    {
        // The entries install the program's hooks of other windows: the
        // tests after this one find them as they were, and no opener of
        // registration windows nor serial picker.
        const auto restaurar = qScopeGuard([nfe = TmovVendas::AbrirEmissaoNFe,
                                            cobranca = TmovVendas::AbrirCobrancaImpressao,
                                            etiquetas = TcadProdutos::AbrirEtiquetasProdutos] {
            TmovVendas::AbrirEmissaoNFe = nfe;
            TmovVendas::AbrirCobrancaImpressao = cobranca;
            TcadProdutos::AbrirEtiquetasProdutos = etiquetas;
            InstalarAbridorCadastros({});
            InstalarEscolhaSeries({});
        });
        RegistroJanelas registro;
        RegistrarJanelas(registro);
        QWidget principal;
        bool rodou = false;
        RespostasModais respostas({[&](QWidget *aberta) {
            janela = aberta;
            auto *documento = qobject_cast<Janela *>(aberta);
            // Closed however the steps end (an assertion returns early).
            const auto fechar = qScopeGuard([aberta, documento] {
                if (documento) {
                    if (Query *itens = documento->documento().ItensDataset())
                        itens->Cancel();
                    documento->documento().Cabecalho().Cancel();
                }
                aberta->close();
            });
            ASSERT_NE(documento, nullptr);
            passos(*documento);
            rodou = true;
        }});
        EXPECT_TRUE(registro.Abrir(entrada, &principal, true));
        FreeClosedWindows();
        return rodou && respostas.todasUsadas();
    }

    // "Adicionar" clicked and the first item line started in the items grid.
    void novoComLinha(TmstDocumento &documento)
    {
        clicar(QStringLiteral("btnNovo"));
        documento.grdProdutos->setFocus();
        PressKey(Qt::Key_Insert);
        ASSERT_EQ(documento.documento().ItensDataset()->State(), DatasetState::Insert);
    }

    // Types `texto` into the cell of `campo` on the items grid's current row
    // (the first key opens the cell's editor) and presses Enter; gives the
    // editor that took the text (none: the grid's plain one).
    static QWidget *digitarItem(DBGrid *grade, const QString &campo, const QString &texto)
    {
        const int linha = std::max(grade->DataSet()->RecNo() - 1, 0);
        digitarNaCelula(grade, linha, campo, texto);
        QWidget *editor = grade->ActiveEditor();
        PressKey(Qt::Key_Return);
        return editor;
    }
    // The quantity editor refuses 0 (the message said, the cell still
    // current) and takes `quantidade`, Enter moving on to the unit price.
    void quantidadeZeroRecusada(DBGrid *grade, const QString &quantidade)
    {
        dialogs->Answer(DialogService::Ok);
        EXPECT_EQ(digitarItem(grade, QStringLiteral("NR_QUANTIDADE"), QStringLiteral("0")),
                  achar<QWidget>(QStringLiteral("edtQuantidade")));
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("A quantidade deve ser maior ou igual a 1"));
        EXPECT_EQ(grade->SelectedField(), QStringLiteral("NR_QUANTIDADE")) << "the cell stays current";
        digitarItem(grade, QStringLiteral("NR_QUANTIDADE"), quantidade);
        EXPECT_EQ(grade->SelectedField(), QStringLiteral("VL_UNITARIO"));
    }
    // The rows the product editors list: `coluna` of each, in order.
    static QStringList listados(Dataset &lista, const QString &coluna)
    {
        QStringList valores;
        for (lista.First(); !lista.Eof(); lista.Next())
            valores << lista.FieldByName(coluna).AsString();
        return valores;
    }
    // The titles of a grid's columns.
    static QStringList titulos(const DBGrid *grade)
    {
        QStringList lista;
        for (const DBGrid::Column &coluna : grade->Columns())
            lista << coluna.title;
        return lista;
    }
};
