// The item-report filter set shared by the ordered- and sold-products windows.

#include "core/umstRelatorioItens.h"

#include "core/udtmSistema.h"
#include "core/FiltrosRelatorio.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QLayout>

// The three queries are members on the system database connection; they back the city, state and
// neighbourhood filters that criarFiltrosLocais prepares.
TmstRelatorioItens::TmstRelatorioItens(const QString &name, const QString &titulo, const QString &tituloPeriodo,
                                       const QString &nomeSerie, const FonteFiltrosItens &fonte, QWidget *parent)
    : TmstRelatorio(name, titulo, parent),
      tblCidades(dtmSistema()->IBODatabase),
      tblEstados(dtmSistema()->IBODatabase),
      tblBairros(dtmSistema()->IBODatabase)
{
    // Grid layout: row 0 holds period, seller and class; row 1 customer, point of sale and group;
    // row 2 consignee, manufacturer and product; row 3 CFOP in column 0 and then city, state and
    // neighbourhood; row 4 batch, serial number and order.
    periodo = new FiltroPeriodo(ClientArea(), tituloPeriodo);
    Colocar(periodo, 0, 0);
    cliente = fonte.cliente(ClientArea());
    // The multi-selection is built inside the customer group over fonte.clientes, listing TX_NOME.
    clientes = new FiltroMultiplo(cliente, QStringLiteral("chkMultiClientes"), QStringLiteral("chkClientes"),
                                  *fonte.clientes, QStringLiteral("TX_NOME"), true);
    Colocar(cliente, 1, 0);
    vendedor = fonte.vendedor(ClientArea());
    Colocar(vendedor, 0, 1);
    pontoVenda = fonte.pontoVenda(ClientArea());
    Colocar(pontoVenda, 1, 1);
    classe = fonte.classe(ClientArea());
    classes = new FiltroMultiplo(classe, QStringLiteral("chkMultiClasses"), QStringLiteral("chkClasses"),
                                 *fonte.classes, QStringLiteral("TX_DESCRICAO"));
    Colocar(classe, 0, 2);
    grupo = new FiltroPar(ClientArea(), QStringLiteral(" Grupo "), QStringLiteral("chkGrupo"), QStringLiteral("edtGrupo"),
                          *fonte.grupos, QStringLiteral("ID_GRUPO"), QStringLiteral("TX_DESCRICAO"),
                          QStringLiteral("Grupo: "));
    Colocar(grupo, 1, 2);
    consignatario = fonte.consignatario(ClientArea());
    Colocar(consignatario, 2, 0);
    fabricante = fonte.fabricante(ClientArea());
    Colocar(fabricante, 2, 1);
    // Every filter member must exist before fonte.preencher runs at the end, since the
    // declarations there capture these pointers.
    criarFiltrosProduto(fonte);
    criarFiltrosLocais(fonte);
    lote = new FiltroTexto(ClientArea(), QStringLiteral(" Nº Lote "), QStringLiteral("chkLote"),
                           QStringLiteral("edtLote"), QStringLiteral("Lote: "));
    Colocar(lote, 4, 0);
    // nomeSerie names the serial controls per window: "NumSerie" gives "chkNumSerie" and
    // "edtNumSerie".
    numeroSerie = new FiltroTexto(ClientArea(), QStringLiteral(" Nº Serie "), QStringLiteral("chk") + nomeSerie,
                                  QStringLiteral("edt") + nomeSerie, QStringLiteral("Série: "), QStringLiteral("Todas"));
    Colocar(numeroSerie, 4, 1);
    // The options map to indexes Código 0 and Descrição 1, with 0 chosen at first.
    rdgOrdem = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgOrdem"), QStringLiteral(" Ordem "),
                               {QStringLiteral("Código"), QStringLiteral("Descrição")}, 0, 2);
    Colocar(rdgOrdem, 4, 2);
    fonte.preencher(*this);
}

TmstRelatorioItens::~TmstRelatorioItens() = default;

void TmstRelatorioItens::criarFiltrosProduto(const FonteFiltrosItens &fonte)
{
    Dataset &produtos = *fonte.produtos;
    produto = new FiltroPar(ClientArea(), QStringLiteral(" Produto "), QStringLiteral("chkProduto"),
                            QStringLiteral("edtProduto"), produtos, QStringLiteral("ID_PRODUTO"),
                            QStringLiteral("TX_DESCRICAO"), QStringLiteral("Produto: "));
    // The same product chosen by its code.
    edtCodigo = new DBLookupCombo(produto);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // The combo looks up the same dataset as the pair, keyed on ID_PRODUTO and showing CD_PRODUTO,
    // so choosing by code or by description picks the same product.
    edtCodigo->SetLookup(&produtos, QStringLiteral("ID_PRODUTO"), QStringLiteral("CD_PRODUTO"));
    produto->layout()->addWidget(edtCodigo);
    // Entering the code box unticks the pair's chkTodos, so choosing a product by code does not
    // leave the "all" box ticked.
    ControlEvents::Of(edtCodigo).OnEnter = [this] { produto->chkTodos->setChecked(false); };
    Colocar(produto, 2, 2);
    cfop = new FiltroPar(ClientArea(), QStringLiteral(" CFOP "), QStringLiteral("chkCfop"), QStringLiteral("edtCfop"),
                         *fonte.cfops, QStringLiteral("ID_CFOP"), QStringLiteral("CD_CFOP"),
                         QStringLiteral("CFOP: "), QStringLiteral("Todas"));
    // The single CFOP pair and the multi-selection share fonte.cfops, listing CD_CFOP.
    cfops = new FiltroMultiplo(cfop, QStringLiteral("chkMultiCFOP"), QStringLiteral("chkCFOPs"), *fonte.cfops,
                               QStringLiteral("CD_CFOP"));
    Colocar(cfop, 3, 0);
}

void TmstRelatorioItens::criarFiltrosLocais(const FonteFiltrosItens &fonte)
{
    const struct {
        const LocalFiltrosItens *local;
        Query *lista;
        const char *titulo, *nome, *rotulo;
        FiltroPar **filtro;
        FiltroMultiplo **multiplo;
    } locais[] = {
        {&fonte.cidade, &tblCidades, " Cidade ", "Cidade", "Cidade: ", &cidade, &cidades},
        {&fonte.estado, &tblEstados, " Estado ", "Estado", "Estado: ", &estado, &estados},
        {&fonte.bairro, &tblBairros, " Bairro ", "Bairro", "Bairro: ", &bairro, &bairros},
    };
    // The pre-increment places the first location in column 1, because CFOP already occupies
    // column 0 of row 3.
    int coluna = 0;
    for (const auto &local : locais) {
        const QString &campo = local.local->coluna;
        // Control names derive from the name: "Cidade" gives chkCidade, edtCidade, chkMultiCidade
        // and lstCidade.
        const QString nome = QString::fromLatin1(local.nome);
        // The location's preparar runs on the query before any filter is built over it.
        local.local->preparar(*local.lista);
        *local.filtro = new FiltroPar(ClientArea(), QString::fromLatin1(local.titulo), QStringLiteral("chk") + nome,
                                      QStringLiteral("edt") + nome, *local.lista, campo, campo,
                                      QString::fromLatin1(local.rotulo));
        *local.multiplo = new FiltroMultiplo(*local.filtro, QStringLiteral("chkMulti") + nome,
                                             QStringLiteral("lst") + nome, *local.lista, campo);
        Colocar(*local.filtro, 3, ++coluna);
    }
}
