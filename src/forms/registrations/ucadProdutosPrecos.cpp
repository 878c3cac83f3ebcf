// The products window's prices: "Fixo" (cost parts, the six sale prices
// with their margins, promotion and sale ICMS), "Variável" (prices by
// quantity), "Aplicações" and "Histórico" (purchase history and losses).
#include "forms/registrations/ucadProdutos.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One letter per sale price table; each letter builds the field names VL_VENDA_<letter> and
// PR_MARGEM_<letter>.
const QString letrasTabelasPreco = u"ABCDEF"_s;

} // namespace

void TcadProdutos::montarPrecos()
{
    // "Preços" goes in at index 2 of pcClientes. Its own page control receives the sub-pages in
    // call order: Fixo, Variável, Aplicações, Histórico.
    tsPrecos = pcClientes->InsertPage(2, u"tsPrecos"_s, u"Preços"_s);
    pcPrecos = new PageControl(tsPrecos);
    pcPrecos->setObjectName(u"pcPrecos"_s);
    (new QVBoxLayout(tsPrecos))->addWidget(pcPrecos);
    montarPrecoFixo();
    // Also adds "Aplicações", which is why that tab sits between "Variável" and "Histórico".
    montarPrecoVariavel();
    montarHistorico();
}

void TcadProdutos::montarPrecoFixo()
{
    tsFixo = pcPrecos->AddPage(u"tsFixo"_s, u"Fixo"_s);
    QWidget *p = tsFixo;
    // Only these two cost edits and the check box are kept as members; the other cost edits exist
    // only in the layout.
    edtCustoFixo = NovoEdit(p, u"edtCustoFixo"_s, dtsDB, u"VL_CUSTO"_s);
    edtICMSCompra = NovoEdit(p, u"edtICMSCompra"_s, dtsDB, u"VL_ICMS_COMPRA"_s);
    chkCalculo = NovoCheck(p, u"chkCalculo"_s, u"Automático"_s, dtsDB, u"TP_CALCULO"_s);
    // Names each edit after its field, e.g. "PR_DESCONTO_CUSTO" gives "edtPR_DESCONTO_CUSTO".
    const auto edit = [this, p](const QString &campo) {
        return NovoEdit(p, u"edt"_s + campo, dtsDB, campo);
    };

    QGroupBox *grpCusto = NovoGrupo(p, u"grpCusto"_s, u" Custo "_s);
    auto *custo = new QGridLayout(grpCusto);
    LinhaRotulada(custo, 0, {{u"Custo"_s, edtCustoFixo}});
    // The "Automático" box sits on the cost row, in column 2.
    custo->addWidget(chkCalculo, 0, 2);
    LinhaRotulada(custo, 1, {{u"Desconto (%)"_s, edit(u"PR_DESCONTO_CUSTO"_s)},
                             {u"Desconto"_s, edit(u"VL_DESCONTO_CUSTO"_s)}});
    LinhaRotulada(custo, 2, {{u"Financeiro (%)"_s, edit(u"PR_FINANCEIRO_CUSTO"_s)},
                             {u"Financeiro"_s, edit(u"VL_FINANCEIRO_CUSTO"_s)}});
    LinhaRotulada(custo, 3, {{u"ICMS Compra (%)"_s, edit(u"PR_ICMS_COMPRA"_s)}, {u"ICMS Compra"_s, edtICMSCompra}});
    LinhaRotulada(custo, 4, {{u"Compra"_s, NovoEdit(p, u"edtCompra"_s, dtsDB, u"VL_COMPRA"_s)},
                             {u"Frete"_s, NovoEdit(p, u"edtFrete"_s, dtsDB, u"VL_FRETE"_s)}});
    LinhaRotulada(custo, 5, {{u"Substituição Tributária"_s, edit(u"VL_SUBSTITUICAO_TRIBUTARIA"_s)},
                             {u"Diferença de ICMS"_s, edit(u"VL_DIFERENCA_ICMS"_s)}});
    LinhaRotulada(custo, 6, {{u"Outros"_s, edit(u"VL_OUTROS"_s)},
                             {u"IPI"_s, NovoEdit(p, u"edtIPI"_s, dtsDB, u"VL_IPI"_s)}});
    LinhaRotulada(custo, 7, {{u"Fabricação Serviços"_s, edit(u"VL_FABRICACAO_SERVICOS"_s)},
                             {u"Fabricação Produtos"_s, edit(u"VL_FABRICACAO_PRODUTOS"_s)}});

    QGroupBox *grpVenda = NovoGrupo(p, u"grpVenda"_s, u" Venda "_s);
    auto *venda = new QGridLayout(grpVenda);
    venda->addWidget(new QLabel(u"Tabela"_s, grpVenda), 0, 0);
    venda->addWidget(new QLabel(u"Venda"_s, grpVenda), 0, 1);
    venda->addWidget(new QLabel(u"Margem (%)"_s, grpVenda), 0, 2);
    // Each table i uses row 1+i under the header row. For example, i = 2 gives letter "C",
    // edtVendaC bound to VL_VENDA_C, and row 3. The three lists are appended in the same order, so
    // index i in lblTabelas, edtVendas and edtMargens always refers to the same table.
    for (int i = 0; i < letrasTabelasPreco.size(); ++i) {
        const QString letra = letrasTabelasPreco.mid(i, 1);
        // The label is created with no text; only its object name lblTabela<letter> is set here.
        auto *rotulo = new QLabel(grpVenda);
        rotulo->setObjectName(u"lblTabela"_s + letra);
        DBEdit *valor = NovoEdit(grpVenda, u"edtVenda"_s + letra, dtsDB, u"VL_VENDA_"_s + letra);
        DBEdit *margem = NovoEdit(grpVenda, u"edtMargem"_s + letra, dtsDB, u"PR_MARGEM_"_s + letra);
        lblTabelas << rotulo;
        edtVendas << valor;
        edtMargens << margem;
        venda->addWidget(rotulo, 1 + i, 0);
        venda->addWidget(valor, 1 + i, 1);
        venda->addWidget(margem, 1 + i, 2);
    }
    // Rows 7 to 11 follow the six table rows 1 to 6, and row 12 stretches to keep them at the top.
    LinhaRotulada(venda, 7, {{u"Promoção"_s, NovoEdit(grpVenda, u"edtPromocao"_s, dtsDB, u"VL_PROMOCAO"_s)}});
    LinhaRotulada(venda, 8, {{u"Data da Promoção"_s, NovoEdit(grpVenda, u"edtDataPromocao"_s, dtsDB, u"DT_PROMOCAO"_s)}});
    LinhaRotulada(venda, 9, {{u"Comissão (%)"_s, NovoEdit(grpVenda, u"edtComissao"_s, dtsDB, u"PR_COMISSAO"_s)}});
    LinhaRotulada(venda, 10, {{u"ICMS Venda (%)"_s, NovoEdit(grpVenda, u"edtICMSVenda"_s, dtsDB, u"PR_ICMS_VENDA"_s)}});
    // Labels and stored codes pair by position: Tributado "T", Isento "I", Não Incidente "N",
    // Substituição Tributária "F".
    LinhaRotulada(venda, 11, {{u"ICMS"_s, NovoCombo(grpVenda, u"cmbICMSVenda"_s, dtsDB, u"TP_ICMS_VENDA"_s,
                                                    {u"Tributado"_s, u"Isento"_s, u"Não Incidente"_s,
                                                     u"Substituição Tributária"_s},
                                                    {u"T"_s, u"I"_s, u"N"_s, u"F"_s})}});
    venda->setRowStretch(12, 1);

    // The cost and sale groups share the page width equally.
    auto *fixo = new QHBoxLayout(p);
    fixo->addWidget(grpCusto, 1);
    fixo->addWidget(grpVenda, 1);
}

void TcadProdutos::montarPrecoVariavel()
{
    TdtmOvani *ovani = dtmOvani();
    tsVariavel = pcPrecos->AddPage(u"tsVariavel"_s, u"Variável"_s);
    grdPrecos = MontarGradeEditavel(tsVariavel, &ovani->tblProdutosPrecos, u"Precos"_s, u"btnNovoPreco"_s, u"Preco"_s)
                    .grade;
    // SetColumns sets the two range columns, and the loop then appends a margin and a price per
    // table, 14 columns in all.
    grdPrecos->SetColumns({{u"NR_MINIMO"_s, 8, u"Mínimo"_s}, {u"NR_MAXIMO"_s, 8, u"Máximo"_s}});
    // Column order after the range: Margem A, Venda A, Margem B, Venda B, and so on to F.
    for (const QChar letra : letrasTabelasPreco) {
        grdPrecos->AddColumn(u"PR_MARGEM_"_s + letra, 7, u"Margem "_s + letra);
        grdPrecos->AddColumn(u"VL_VENDA_"_s + letra, 9, u"Venda "_s + letra);
    }
    tsAplicacoes = pcPrecos->AddPage(u"tsAplicacoes"_s, u"Aplicações"_s);
    grdAplicacoes = MontarGradeEditavel(tsAplicacoes, &ovani->tblProdutosAplicacoes, u"Aplicacoes"_s,
                                        u"btnNovaAplicacao"_s, u"Aplicacao"_s)
                        .grade;
    grdAplicacoes->SetColumns({{u"TX_DESCRICAO"_s, 40, u"Descrição"_s}, {u"PR_CALCULO"_s, 10, u"Cálculo (%)"_s}});
}

void TcadProdutos::montarHistorico()
{
    tsHistorico = pcPrecos->AddPage(u"tsHistorico"_s, u"Histórico"_s);
    QWidget *p = tsHistorico;
    // The history edits are read-only and named edtHistorico<field>. VL_CUSTO and PR_ICMS_COMPRA
    // are also editable on the "Fixo" page under other names.
    const auto lido = [this, p](const QString &campo) {
        DBEdit *edit = NovoEdit(p, u"edtHistorico"_s + campo, dtsDB, campo);
        edit->setReadOnly(true);
        return edit;
    };
    auto *historico = new QGridLayout(p);
    LinhaRotulada(historico, 0, {{u"Último Custo"_s, lido(u"VL_CUSTO"_s)}, {u"Data da Compra"_s, lido(u"DT_COMPRA"_s)}});
    LinhaRotulada(historico, 1, {{u"IPI Compra (%)"_s, lido(u"PR_IPI_COMPRA"_s)},
                                 {u"ICMS Compra (%)"_s, lido(u"PR_ICMS_COMPRA"_s)}});
    LinhaRotulada(historico, 2, {{u"Menor Custo"_s, lido(u"VL_MENOR_CUSTO"_s)}, {u"Data"_s, lido(u"DT_MENOR_CUSTO"_s)}});
    LinhaRotulada(historico, 3, {{u"Maior Custo"_s, lido(u"VL_MAIOR_CUSTO"_s)}, {u"Data"_s, lido(u"DT_MAIOR_CUSTO"_s)}});
    QGroupBox *grpPerdas = NovoGrupo(p, u"grpPerdas"_s, u" Perdas "_s);
    auto *perdas = new QGridLayout(grpPerdas);
    // The two loss edits are not passed through the read-only lambda, so they stay editable.
    LinhaRotulada(perdas, 0, {{u"Largura (cm)"_s, NovoEdit(grpPerdas, u"edtPerdaLargura"_s, dtsDB, u"NR_PERDA_LARGURA"_s)},
                              {u"Comprimento (%)"_s,
                               NovoEdit(grpPerdas, u"edtPerdaComprimento"_s, dtsDB, u"PR_PERDA_COMPRIMENTO"_s)}});
    // The losses group spans all four columns under the history rows; row 5 takes the spare
    // height.
    historico->addWidget(grpPerdas, 4, 0, 1, 4);
    historico->setRowStretch(5, 1);
    historico->setColumnStretch(1, 1);
    historico->setColumnStretch(3, 1);
}
