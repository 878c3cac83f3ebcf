// A workstation of the several-workstations test of sales: a process of its
// own with the system, financial and commercial data modules, on the
// database that the sistema.ini of $OVANI_PROGRAM_DIR names.
//
//   vendas_workstation SERIE VENDAS [CLIENTE]
//   -> "pronto" once started; then waits for a line "vai" on its standard
//      input, makes VENDAS sales of the series SERIE (each posted, so
//      numbered), answering "venda CODE" for each, and ends with "fim".
//      With CLIENTE, each sale is of that client, from stock place 1, with
//      an item of 3 × product 10 at 10.00, and is confirmed (the answer
//      comes once it is). A message box shows as "dialogo <text>"; a
//      question is answered No.

#include "core/Documento.h"
#include "core/EncerrarPrograma.h"
#include "data/comercial/udtmOvani.h"
#include "support/DialogosRelatados.h"
#include "support/ModulosEstacaoVendas.h"

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    PrepararEstacao(false);
    try {
        ModulosEstacaoVendas modulos;
        if (!modulos.naSerie(std::atoi(argv[1])))
            return 1;
        TdtmOvani &ovani = modulos.ovani();
        const int cliente = argc > 3 ? std::atoi(argv[3]) : 0;
        ovani.tblVendas.Open();
        if (cliente != 0) {
            ovani.tblProdutos.Open();
            for (Query *detalhe : {&ovani.tblVendasProdutos, &ovani.tblVendasRecebimentos})
                detalhe->Open();
        }
        ResponderLinha(QStringLiteral("pronto"));
        std::string linha;
        if (!std::getline(std::cin, linha) || linha != "vai")
            return 0;
        for (int i = 0; i < std::atoi(argv[2]); ++i) {
            ovani.tblVendas.Append();
            if (cliente == 0) {
                ovani.tblVendas.Post();
                ResponderLinha(QStringLiteral("venda ") + ovani.tblVendasCD_VENDA.AsString());
                continue;
            }
            ovani.tblVendas.FieldByName(QStringLiteral("ID_CLIENTE")).SetAsInteger(cliente);
            ovani.tblVendas.FieldByName(QStringLiteral("ID_ESTOQUE")).SetAsInteger(1);
            ovani.tblProdutos.Locate(QStringLiteral("ID_PRODUTO"), 10);
            Query &item = ovani.tblVendasProdutos;
            item.Append();
            item.FieldByName(QStringLiteral("NR_QUANTIDADE")).SetAsFloat(3);
            item.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(10);
            item.FieldByName(QStringLiteral("VL_SUBTOTAL")).SetAsFloat(30);
            item.FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(30);
            item.Post();
            ovani.SomarProdutos();
            if (ovani.ConfirmarVenda(false).Feito())
                ResponderLinha(QStringLiteral("venda ") + ovani.tblVendasCD_VENDA.AsString());
        }
        ResponderLinha(QStringLiteral("fim"));
    } catch (const std::exception &e) {
        ResponderLinha(QStringLiteral("falha ") + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
