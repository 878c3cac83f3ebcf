// The manifests window opened from the main window's entry, generating the
// MDF-e of a manifest of two sales from the rows it names.
#include "ManifestoTestSupport.h"

#include "app/AbridoresJanelas.h"
#include "app/RegistroJanelas.h"
#include "forms/movements/umovManifestos.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uMDFe.h"

#include "support/WindowTesting.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

TEST_F(ManifestosTeste, AbertaPeloBotaoDaJanelaPrincipalGeraOMDFeDasDuasVendas)
{
    // The registry is filled the way the program fills it, and the entry is checked before it is
    // opened.
    RegistroJanelas registro;
    RegistrarJanelas(registro);
    ASSERT_TRUE(registro.Registrada(QStringLiteral("btnManifestos")));

    QWidget principal;
    bool verificado = false;
    // Abrir below opens the window modally and blocks, so the checks run from this timer inside
    // the modal loop; verificado records that they ran before the window was closed.
    QTimer::singleShot(0, [&] {
        auto *janela = qobject_cast<TmovManifestos *>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, janela);
        EXPECT_EQ(QStringLiteral("Manifestos"), janela->windowTitle());
        // The manifest and sale cursors are left on different rows before generating; the result
        // still holds the manifest's two sales (11 and 12) and not sale 13.
        ovani().tblManifestos.First();
        MoverParaOutrasLinhas();
        ovani().tblManifestosVendas.Last();
        // Clicking twice lets the count below show that a second generation replaces the first
        // instead of appending to it.
        janela->SpeedButton1->click();
        janela->SpeedButton1->click();

        // Each click builds the manifest on the screen, alone in the list.
        ASSERT_EQ(1, janela->FiscalMDFe.Manifestos().Count());
        // The MDF-e takes its number, state and loading municipality from the manifest, the issuer
        // from the company, and the vehicle and driver from the manifest's vehicle.
        const mdfe::TMDFe &m = janela->FiscalMDFe.Manifestos()[0].MDFe();
        EXPECT_EQ(7, m.ide.nMDF);
        EXPECT_EQ(35, m.ide.cUF);
        EXPECT_EQ(QStringLiteral("SP"), m.ide.UFIni);
        EXPECT_EQ(QStringLiteral("RJ"), m.ide.UFFim);
        EXPECT_EQ(3550308, m.ide.infMunCarrega[0].cMunCarrega);
        EXPECT_EQ(kCNPJEmpresa, m.emit.CNPJCPF);
        EXPECT_EQ(QStringLiteral("FXA1B23"), m.rodo.veicTracao.placa);
        EXPECT_EQ(QStringLiteral("JOSÉ DA SILVA"), m.rodo.veicTracao.condutor[0].xNome);
        // One unloading municipality per sale, in the order of sales 11 and 12, each holding that
        // sale's NF-e key.
        ASSERT_EQ(2, m.infDoc.infMunDescarga.Count());
        EXPECT_EQ(3304557, m.infDoc.infMunDescarga[0].cMunDescarga);
        EXPECT_EQ(ChaveNFe(11), m.infDoc.infMunDescarga[0].infNFe[0].chNFe);
        EXPECT_EQ(3303302, m.infDoc.infMunDescarga[1].cMunDescarga);
        EXPECT_EQ(ChaveNFe(12), m.infDoc.infMunDescarga[1].infNFe[0].chNFe);
        // Two NF-e and no CT-e; the cargo value and weight are the totals of the two sales.
        EXPECT_EQ(2, m.tot.qNFe);
        EXPECT_EQ(0, m.tot.qCTe);
        EXPECT_DOUBLE_EQ(1999.75, m.tot.vCarga);
        EXPECT_DOUBLE_EQ(1130.75, m.tot.qCarga);
        EXPECT_TRUE(m.lacres.isEmpty());

        // The generated XML text is checked as well: the weight is written with four decimals,
        // 1130.7500, while the field holds 1130.75.
        const QString xml = janela->FiscalMDFe.Manifestos()[0].XMLOriginal();
        for (const QString &esperado :
             {QStringLiteral("<qNFe>2</qNFe>"), QStringLiteral("<vCarga>1999.75</vCarga>"), QStringLiteral("<cUnid>01</cUnid>"),
              QStringLiteral("<qCarga>1130.7500</qCarga>"), QStringLiteral("<chNFe>") + ChaveNFe(12) + QStringLiteral("</chNFe>"),
              QStringLiteral("<UFFim>RJ</UFFim>"), QStringLiteral("<xMunDescarga>Niteroi</xMunDescarga>")})
            EXPECT_TRUE(xml.contains(esperado)) << esperado.toStdString() << "\n" << xml.toStdString();
        // Sale 13 is not in the manifest, so its key must not appear anywhere in the XML.
        EXPECT_FALSE(xml.contains(ChaveNFe(13)));
        // No message box was shown, so generation raised no complaint.
        EXPECT_TRUE(dialogs->shown().empty());

        verificado = true;
        janela->close();
    });
    // True opens the window modally; the call returns only after the timer's code closes it.
    EXPECT_TRUE(registro.Abrir(QStringLiteral("btnManifestos"), &principal, true));
    EXPECT_TRUE(verificado);
}

// Each case breaks one piece of the data, checks that generation refuses it with the given message
// and builds nothing, then restores the data so the next case starts from a consistent manifest.
TEST_F(ManifestosTeste, ManifestoInconsistenteRecusadoComAMensagem)
{
    struct Caso {
        QString ajuste;
        QString desfazer;
        QString mensagem;
    };
    // Each case holds the SQL that breaks the data, the SQL that restores it, and the expected
    // message; the fourth moves the manifest's sales to manifest 2, and its undo brings back only
    // items 1 and 2.
    const Caso casos[] = {
        {QStringLiteral("UPDATE OVN_VENDAS SET CD_NFE_CHAVE = NULL WHERE ID_VENDA = 12"),
         QStringLiteral("UPDATE OVN_VENDAS SET CD_NFE_CHAVE = '%1' WHERE ID_VENDA = 12").arg(ChaveNFe(12)),
         QStringLiteral("A venda 00012 não tem a chave de acesso de uma NF-e.")},
        {QStringLiteral("UPDATE QSV_CLIENTES SET TX_ESTADO = 'MG', CD_CIDADE = '3106200' WHERE ID_CLIENTE = 2"),
         QStringLiteral("UPDATE QSV_CLIENTES SET TX_ESTADO = 'RJ', CD_CIDADE = '3303302' WHERE ID_CLIENTE = 2"),
         QStringLiteral("As vendas 00011 (RJ) e 00012 (MG) vão para estados diferentes: o manifesto tem um único estado "
                        "de descarregamento.")},
        {QStringLiteral("UPDATE OVN_MANIFESTOS SET ID_VEICULO = NULL WHERE ID_MANIFESTO = 1"),
         QStringLiteral("UPDATE OVN_MANIFESTOS SET ID_VEICULO = 5 WHERE ID_MANIFESTO = 1"),
         QStringLiteral("Informe o veículo do manifesto.")},
        {QStringLiteral("UPDATE OVN_MANIFESTOS_VENDAS SET ID_MANIFESTO = 2 WHERE ID_MANIFESTO = 1"),
         QStringLiteral("UPDATE OVN_MANIFESTOS_VENDAS SET ID_MANIFESTO = 1 WHERE ID_ITEM IN (1, 2)"),
         QStringLiteral("O manifesto não tem vendas: inclua as vendas que ele transporta.")},
    };
    for (const Caso &caso : casos) {
        executar(caso.ajuste);
        {
            // The window lives only inside this block, so it is destroyed before the data is
            // restored.
            TmovManifestos janela;
            ovani().tblManifestos.First();
            // Ok is queued as the answer to the message box the refusal shows.
            dialogs->Answer(DialogService::Ok);
            janela.SpeedButton1->click();
            EXPECT_EQ(caso.mensagem, dialogs->lastText());
            EXPECT_EQ(0, janela.FiscalMDFe.Manifestos().Count()) << caso.mensagem.toStdString();
        }
        executar(caso.desfazer);
    }
}
