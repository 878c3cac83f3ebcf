// One workstation of the several-workstations run (bench_ovani_estacoes):
// a process with the program's data modules on the database that the
// sistema.ini of $OVANI_PROGRAM_DIR names, working through the sale's own
// data-module actions for a given time.
//
//   estacao_vendas_bench ESTACAO SEGUNDOS SEMENTE
//
// It makes and confirms sales to the shared clients (some with instalments,
// some without a payment form), spends return vouchers, bills the shared
// orders, and cancels, deletes, duplicates and adds items to sales of any
// workstation. On its standard output, one line per fact the run checks:
//   item SALE ITEM            an item stored (by a post, a billing, a duplicate)
//   removida SALE             a sale deleted or cancelled for good (its items gone)
//   vale RETURN VALUE SALE    a voucher spent by a confirmed sale
//   devolvido SALE            what a sale had spent went back to its return
//   op KIND RESULT            an operation and how it ended
//   tomada LINE               an order line another workstation held or billed first
//   dialogo TEXT              a message it was shown
//   pergunta TEXT             a question it was asked (answered Yes)
// and "fim" once the time is over and nothing of it is left half done.

#include "core/Documento.h"
#include "core/EncerrarPrograma.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/FaturamentoVenda.h"
#include "data/vendas/RecebimentosVenda.h"
#include "data/vendas/SelecaoVendas.h"
#include "data/vendas/ValeDevolucaoVenda.h"
#include "platform/base/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "support/DialogosRelatados.h"
#include "support/ModulosEstacaoVendas.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <random>

namespace {

constexpr int Serie = 7;
const int Clientes[] = {30, 30, 30, 31, 32, 33, 34}; // the walk-in client most often
constexpr int PrimeiroProduto = 10, Produtos = 20;

class Estacao {
public:
    Estacao(int numero, unsigned semente) : m_numero(numero), m_sorte(semente) {}

    void trabalhar(qint64 segundos)
    {
        QElapsedTimer tempo;
        tempo.start();
        while (tempo.elapsed() < segundos * 1000) {
            const int sorte = escolher(100);
            try {
                if (sorte < 35)
                    vender(false);
                else if (sorte < 45)
                    vender(true);
                else if (sorte < 55)
                    faturar();
                else if (sorte < 70)
                    encerrarOutra(true);
                else if (sorte < 80)
                    encerrarOutra(false);
                else if (sorte < 90)
                    duplicar();
                else
                    acrescentarItem();
            } catch (const EProgramaEncerrado &) {
                throw;
            } catch (const EAbort &) {
                // Refused: the message was reported.
            } catch (const Exception &erro) {
                ResponderLinha(QStringLiteral("op erro ") + QString(erro.message()).replace(u'\n', u' '));
            }
            desfazerPendente();
        }
    }

private:
    TdtmOvani &o() { return *dtmOvani(); }
    int escolher(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_sorte); }

    // A new sale of a shared client, stored by its first item.
    int novaVenda(int cliente)
    {
        o().tblVendas.Append();
        o().tblVendas.FieldByName(QStringLiteral("ID_CLIENTE")).SetAsInteger(cliente);
        o().tblVendas.FieldByName(QStringLiteral("ID_ESTOQUE")).SetAsInteger(1);
        lancar(1 + escolher(3));
        return o().tblVendas.FieldByName(QStringLiteral("ID_VENDA")).AsInteger();
    }
    void lancar(int itens)
    {
        Query &item = o().tblVendasProdutos;
        for (int i = 0; i < itens; ++i) {
            const int produto = PrimeiroProduto + escolher(Produtos);
            if (!o().tblProdutos.Locate(QStringLiteral("ID_PRODUTO"), produto))
                return;
            item.Append();
            const double quantidade = 1 + escolher(3);
            item.FieldByName(QStringLiteral("NR_QUANTIDADE")).SetAsFloat(quantidade);
            item.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(10);
            item.FieldByName(QStringLiteral("VL_SUBTOTAL")).SetAsFloat(10 * quantidade);
            item.FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(10 * quantidade);
            item.Post();
            ResponderLinha(QStringLiteral("item %1 %2").arg(o().tblVendasID_VENDA.AsInteger())
                      .arg(item.FieldByName(QStringLiteral("ID_ITEM")).AsInteger()));
        }
    }
    // Confirms the sale being edited; a refused one is given up.
    void confirmar(const char *tipo)
    {
        const ResultadoDocumento resultado = o().ConfirmarVenda(false);
        ResponderLinha(QStringLiteral("op %1 %2").arg(QLatin1String(tipo), resultado.Feito() ? QStringLiteral("feito") : QStringLiteral("recusado")));
        if (!resultado.Feito())
            desistir();
    }
    // The sale being made is given up: removed as "Cancelar" removes it.
    void desistir()
    {
        const int venda = o().tblVendasID_VENDA.AsInteger();
        if (o().DescartarVendaNaoConfirmada().Feito())
            ResponderLinha(QStringLiteral("removida %1").arg(venda));
    }

    void vender(bool comVale)
    {
        const int cliente = Clientes[escolher(int(std::size(Clientes)))];
        novaVenda(cliente);
        if (comVale) {
            Query vales(dtmSistema()->IBODatabase);
            AbrirValesDevolucaoVenda(vales);
            if (!vales.IsEmpty()) {
                vales.SetRecNo(1 + escolher(vales.RecordCount()));
                const int vale = vales.FieldByName(QStringLiteral("ID_DEVOLUCAO")).AsInteger();
                o().tblVendas.FieldByName(QStringLiteral("ID_DEVOLUCAO")).SetAsInteger(vale);
                o().tblVendas.FieldByName(QStringLiteral("VL_DEVOLUCAO"))
                    .SetAsCurrency(std::min(SaldoValeDevolucaoVenda(vale), Currency(20)));
            }
        } else if (escolher(5) == 0) {
            // Instalments, sometimes without a payment form chosen.
            Query &venda = o().tblVendas;
            if (escolher(4) != 0) {
                venda.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).SetAsInteger(1);
                venda.FieldByName(QStringLiteral("ID_PRAZORECEBIMENTO")).SetAsInteger(1);
                venda.FieldByName(QStringLiteral("ID_CONTA_CREDITO")).SetAsInteger(601);
            } else {
                venda.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).Clear();
            }
            o().SomarProdutos();
            const QString recusa = LancarRecebimentosVenda();
            if (!recusa.isEmpty())
                ResponderLinha(QStringLiteral("dialogo ") + recusa);
        }
        o().SomarProdutos();
        confirmar(comVale ? "vale" : "venda");
    }

    void faturar()
    {
        Query pedido(dtmSistema()->IBODatabase);
        pedido.SetSQL(QStringLiteral("SELECT ID_PEDIDO, ID_CLIENTE FROM OVN_PEDIDOS WHERE TP_SITUACAO IN ('A', 'P') "
                                     "AND ID_PEDIDO >= :SORTE ORDER BY ID_PEDIDO ROWS 1"));
        pedido.ParamByName(QStringLiteral("SORTE")).SetAsInteger(1 + escolher(200));
        pedido.Open();
        if (pedido.IsEmpty()) {
            ResponderLinha(QStringLiteral("op faturar nada"));
            return;
        }
        novaVenda(pedido.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger());
        const int venda = o().tblVendasID_VENDA.AsInteger();
        const FaturamentoVenda resultado = FaturarPedidoVenda(pedido.FieldByName(QStringLiteral("ID_PEDIDO")).AsInteger());
        for (const QString &tomada : resultado.tomadas)
            ResponderLinha(QStringLiteral("tomada ") + tomada);
        if (resultado.faturadas == 0) {
            ResponderLinha(QStringLiteral("op faturar nada"));
            desistir();
            return;
        }
        Query itens(dtmSistema()->IBODatabase);
        itens.SetSQL(QStringLiteral("SELECT ID_ITEM FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = :V AND ID_PEDIDO IS NOT NULL"));
        itens.ParamByName(QStringLiteral("V")).SetAsInteger(venda);
        itens.Open();
        for (; !itens.Eof(); itens.Next())
            ResponderLinha(QStringLiteral("item %1 %2").arg(venda).arg(itens.Fields().front()->AsInteger()));
        o().SomarProdutos();
        confirmar("faturar");
    }

    // A confirmed sale of any workstation, drawn evenly, made current
    // (false: none).
    bool outraVenda()
    {
        const QString confirmadas = QStringLiteral(" FROM OVN_VENDAS WHERE ID_SERIE = 7 AND TP_SITUACAO = 'A' AND "
                                                   "VL_VENDA IS NOT NULL");
        Query contagem(dtmSistema()->IBODatabase);
        contagem.SetSQL(QStringLiteral("SELECT COUNT(*)") + confirmadas);
        contagem.Open();
        const int quantas = contagem.Fields().front()->AsInteger();
        if (quantas == 0)
            return false;
        Query escolhida(dtmSistema()->IBODatabase);
        escolhida.SetSQL(QStringLiteral("SELECT CD_VENDA") + confirmadas + QStringLiteral(" ORDER BY ID_VENDA ROWS :K TO :K"));
        escolhida.ParamByName(QStringLiteral("K")).SetAsInteger(1 + escolher(quantas));
        escolhida.Open();
        if (escolhida.IsEmpty())
            return false;
        FiltroVendas filtro;
        filtro.serie = Serie;
        filtro.codigo = escolhida.Fields().front()->AsString();
        SelecionarVendas(o().tblVendas, filtro);
        return !o().tblVendas.IsEmpty();
    }

    void encerrarOutra(bool cancelar)
    {
        if (!outraVenda()) {
            ResponderLinha(QStringLiteral("op %1 nada").arg(cancelar ? QStringLiteral("cancelar") : QStringLiteral("apagar")));
            return;
        }
        const int venda = o().tblVendasID_VENDA.AsInteger();
        const ResultadoDocumento resultado = cancelar ? o().CancelarVenda() : o().ApagarVenda();
        ResponderLinha(QStringLiteral("op %1 %2").arg(cancelar ? QStringLiteral("cancelar") : QStringLiteral("apagar"),
                                             resultado.Feito() ? QStringLiteral("feito") : QStringLiteral("recusado")));
        if (resultado.Feito())
            ResponderLinha(QStringLiteral("removida %1").arg(venda));
    }

    void duplicar()
    {
        if (!outraVenda()) {
            ResponderLinha(QStringLiteral("op duplicar nada"));
            return;
        }
        const ResultadoDocumento resultado = o().DuplicarVenda();
        ResponderLinha(QStringLiteral("op duplicar %1").arg(resultado.Feito() ? QStringLiteral("feito") : QStringLiteral("recusado")));
        if (!resultado.Feito())
            return;
        const int venda = o().tblVendasID_VENDA.AsInteger();
        Query &itens = o().tblVendasProdutos;
        for (itens.First(); !itens.Eof(); itens.Next())
            ResponderLinha(QStringLiteral("item %1 %2").arg(venda).arg(itens.FieldByName(QStringLiteral("ID_ITEM")).AsInteger()));
        // The duplicate is stored and being edited: confirmed as a new sale,
        // without the voucher the original spent.
        o().SomarProdutos();
        const ResultadoDocumento confirmada = o().ConfirmarVenda(false);
        ResponderLinha(QStringLiteral("op duplicar-confirmar %1").arg(confirmada.Feito() ? QStringLiteral("feito") : QStringLiteral("recusado")));
        if (!confirmada.Feito()) {
            o().tblVendas.Cancel();
            if (o().ApagarVenda().Feito())
                ResponderLinha(QStringLiteral("removida %1").arg(venda));
        }
    }

    // An item added to a confirmed sale of any workstation, which is then
    // confirmed again (another may be deleting or cancelling it).
    void acrescentarItem()
    {
        if (!outraVenda()) {
            ResponderLinha(QStringLiteral("op acrescentar nada"));
            return;
        }
        o().tblVendas.Edit();
        lancar(1);
        o().SomarProdutos();
        const ResultadoDocumento resultado = o().ConfirmarVenda(false);
        ResponderLinha(QStringLiteral("op acrescentar %1").arg(resultado.Feito() ? QStringLiteral("feito") : QStringLiteral("recusado")));
    }

    // Whatever a refusal left being edited is dropped; a new sale stored
    // by its first item and never confirmed is removed.
    void desfazerPendente()
    {
        try {
            for (Query *dataset : {&o().tblVendasProdutos, &o().tblVendasRecebimentos})
                if (dataset->State() != DatasetState::Browse)
                    dataset->Cancel();
            const int venda = o().tblVendasID_VENDA.AsInteger();
            const ResultadoDocumento descarte = o().DescartarVendaNaoConfirmada();
            if (descarte.Feito())
                ResponderLinha(QStringLiteral("removida %1").arg(venda));
            if (o().tblVendas.State() != DatasetState::Browse)
                o().tblVendas.Cancel();
        } catch (const EProgramaEncerrado &) {
            throw;
        } catch (...) {
            ResponderLinha(QStringLiteral("op erro ao desfazer"));
        }
    }

    int m_numero;
    std::mt19937 m_sorte;
};

} // namespace

int main(int argc, char **argv)
{
    // Headless, as the workstations of the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    PrepararEstacao(RespostaPerguntas::Sim);
    try {
        ModulosEstacaoVendas modulos;
        if (!modulos.naSerie(Serie))
            return 1;
        TdtmOvani &ovani = modulos.ovani();
        ovani.tblProdutos.Open();
        EsvaziarVendas(ovani.tblVendas);
        for (Query *dataset : {&ovani.tblVendasProdutos, &ovani.tblVendasComponentes, &ovani.tblVendasRecebimentos,
                               &ovani.tblVendasPedidos, &ovani.tblVendasOrdens})
            dataset->Open();
        ResponderLinha(QStringLiteral("pronto"));
        std::string linha;
        if (!std::getline(std::cin, linha) || linha != "vai")
            return 0;
        Estacao estacao(std::atoi(argv[1]), unsigned(std::atoi(argv[3])));
        estacao.trabalhar(std::atoll(argv[2]));
        ResponderLinha(QStringLiteral("fim"));
    } catch (const std::exception &e) {
        ResponderLinha(QStringLiteral("falha ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
