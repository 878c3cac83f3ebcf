#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class DBRadioGroup;
class FiltroMultiplo;
class FiltroPar;
class QCheckBox;
class QComboBox;

// "Relatório de Produtos": the product register in six formats (list, by
// class, by class and group, by supplier, price table, stock-count form),
// filtered by consignee, manufacturer, class (one or a list), group, type,
// supplier, stock place, products without EAN or price, and status.
class TrelProdutos : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelProdutos(QWidget *parent = nullptr);
    ~TrelProdutos() override;

    FiltroPar *consignatario;
    FiltroPar *fabricante;
    FiltroPar *classe;
    FiltroMultiplo *classes;
    FiltroPar *grupo;
    FiltroPar *tipoProduto;
    FiltroPar *fornecedor;
    FiltroPar *estoque;
    QCheckBox *chkEAN;
    QCheckBox *chkPreco;
    DBRadioGroup *rdgOrdem;
    DBRadioGroup *rdgSituacao;
    DBRadioGroup *rdgFormato;
    QComboBox *cbxVendas;
    QComboBox *cbxCompras;
    QComboBox *cbxFabricacao;

    Query qryProdutos;
    ReportDatasetPipeline pplProdutos{&qryProdutos};
    Report repProdutos{QStringLiteral("Relação de Produtos")};
    Report repProdutosClasse{QStringLiteral("Relação de Produtos por Classe")};
    Report repProdutosClasseGrupo{QStringLiteral("Relação de Produtos por Classe e Grupo")};
    // The supplier format prints the plain list's layout.
    Report repProdutosFornecedor{QStringLiteral("Relação de Produtos")};
    Report repTabelaPrecos{QStringLiteral("Tabela de Preços")};
    Report repFormularioInventario{QStringLiteral("Formulário para Inventário")};

    void btnVisualizarClick() override;

private:
    void montarRelatorios();
};
