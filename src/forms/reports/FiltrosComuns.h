#pragma once

#include <QString>

class FiltroPar;
class QWidget;

// The filter pairs that several report windows share, each on its data
// module's list, with the names and title pieces the windows use:
//   " Cliente "          chkCliente / edtCliente, clients by name
//   " Centro de Custo "  chkCentroCusto / edtCentroCusto, active cost centres by title
//   " Ponto de Venda "   chkPontoVenda / edtPontoVenda, points of sale by name
//                        (their cost centre: Valor("ID_CENTROCUSTO"))
//   " Vendedor "         chkVendedor / edtVendedor, sellers by name
//   " Fabricante "       chkFabricante / edtFabricante, manufacturers by name
//   " Tipo de Venda "    chkTipoVenda / edtTipoVenda, revenue accounts by title
//   " Classe "           chkClasse "Todas" / edtClasse, classes by description
//   " Consignatário "    chkConsignatario / edtConsignatario, suppliers by name
FiltroPar *NovoFiltroCliente(QWidget *parent, const QString &rotuloPeca = QStringLiteral("Cliente: "));
FiltroPar *NovoFiltroCentroCusto(QWidget *parent);
FiltroPar *NovoFiltroPontoVenda(QWidget *parent);
FiltroPar *NovoFiltroVendedor(QWidget *parent);
FiltroPar *NovoFiltroFabricante(QWidget *parent, const QString &titulo = QStringLiteral(" Fabricante "));
FiltroPar *NovoFiltroTipoVenda(QWidget *parent, const QString &titulo = QStringLiteral(" Tipo de Venda "));
FiltroPar *NovoFiltroClasse(QWidget *parent);
FiltroPar *NovoFiltroConsignatario(QWidget *parent);
