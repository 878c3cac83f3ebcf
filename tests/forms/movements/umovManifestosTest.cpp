// The manifests window opened from the main window's entry, generating the
// MDF-e of a manifest of two sales from the rows it names.
#include "OvaniTestSupport.h"

#include "app/AbridoresJanelas.h"
#include "app/RegistroJanelas.h"
#include "data/udtmQuistavell.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "forms/movements/umovManifestos.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uMDFe.h"

#include "support/WindowTesting.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kCNPJEmpresa = QStringLiteral("11222333000181");

QString ChaveNFe(int Numero)
{
    return GerarChaveAcesso(35, QDate(2024, 5, 2), QStringLiteral("11222333000181"), 1, Numero, 1, 31415900 + Numero, 55);
}

} // namespace

// The company in São Paulo, two clients in Rio de Janeiro and Niterói, a
// sale to each (with its NF-e), two vehicles and drivers, and manifest 1
// (number 00007) carrying both sales; manifest 2 carries a third sale.
class ManifestosTeste : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema().IdUsuario = 1;
        m_quistavell = std::make_unique<TdtmQuistavell>();
        ovani();
        executar(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = 'EMPRESA TESTE LTDA', TX_CNPJ = '%1', TX_IE = "
                                "'111111111111', TX_ENDERECO = 'Rua Augusta', NR_NUMERO = 100, TX_BAIRRO = 'Consolação', "
                                "CD_CIDADE = '3550308', TX_CIDADE = 'São Paulo', TX_ESTADO = 'SP', TX_CEP = '01305-000', "
                                "TX_TELEFONE = '1133334444'")
                     .arg(kCNPJEmpresa));
        configurar(QStringLiteral("TX_NFE_ESTADO = 'SP', TP_NFE_AMBIENTE = 'T', TP_MULTI_EMPRESA = 'N'"));
        executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, CD_CIDADE, TX_CIDADE, TX_ESTADO) "
                                "VALUES (1, 'Mercado Carioca', '3304557', 'Rio de Janeiro', 'RJ')"));
        executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, CD_CIDADE, TX_CIDADE, TX_ESTADO) "
                                "VALUES (2, 'Armazém Niteroiense', '3303302', 'Niterói', 'RJ')"));
        venda(11, QStringLiteral("00011"), 1, ChaveNFe(11), QStringLiteral("1250.50"), QStringLiteral("820.5"));
        venda(12, QStringLiteral("00012"), 2, ChaveNFe(12), QStringLiteral("749.25"), QStringLiteral("310.25"));
        // A sale of another manifest, which must stay out of this one.
        venda(13, QStringLiteral("00013"), 1, ChaveNFe(13), QStringLiteral("99"), QStringLiteral("5"));
        executar(QStringLiteral("INSERT INTO OVN_VEICULOS (ID_VEICULO, TX_MARCA, TX_MODELO, CD_PLACA, CD_RENAVAM, NI_TARA, "
                                "NI_CAPACIDADE_KG, NI_CAPACIDAD_M3, TX_UF) VALUES (5, 'Volkswagen', 'Delivery 11.180', "
                                "'FXA1B23', '00987654321', 4200, 6500, 40, 'SP')"));
        executar(QStringLiteral("INSERT INTO OVN_VEICULOS (ID_VEICULO, TX_MARCA, TX_MODELO, CD_PLACA, TX_UF) VALUES (6, "
                                "'Ford', 'Cargo 816', 'EEE9Z99', 'MG')"));
        executar(QStringLiteral("INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (3, 'JOSÉ DA SILVA')"));
        executar(QStringLiteral("INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (4, 'ANTÔNIO SOUZA')"));
        executar(QStringLiteral("INSERT INTO OVN_MANIFESTOS (ID_MANIFESTO, CD_MANIFESTO, TP_TRANSPORTE, TP_SITUACAO, "
                                "ID_VEICULO, ID_MOTORISTA, CD_RNTRC) VALUES (1, '00007', 'R', 'A', 5, 3, '12345678')"));
        executar(QStringLiteral("INSERT INTO OVN_MANIFESTOS (ID_MANIFESTO, CD_MANIFESTO, TP_TRANSPORTE, TP_SITUACAO, "
                                "ID_VEICULO, ID_MOTORISTA) VALUES (2, '00008', 'R', 'A', 6, 4)"));
        itemManifesto(1, 1, 11);
        itemManifesto(2, 1, 12);
        itemManifesto(3, 2, 13);
    }

    void TearDown() override
    {
        fecharOvani();
        m_quistavell.reset();
        OvaniTest::TearDown();
    }

    void venda(int Id, const QString &Codigo, int Cliente, const QString &Chave, const QString &Total,
               const QString &Peso)
    {
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, ID_CLIENTE, ID_SERIE, CD_NFE_CHAVE, VL_TOTAL, "
                                "NR_PESO_BRUTO, TP_SITUACAO) VALUES (%1, '%2', %3, 1, '%4', %5, %6, 'E')")
                     .arg(QString::number(Id), Codigo, QString::number(Cliente), Chave, Total, Peso));
    }
    void itemManifesto(int Item, int Manifesto, int Venda)
    {
        executar(QStringLiteral("INSERT INTO OVN_MANIFESTOS_VENDAS (ID_ITEM, ID_MANIFESTO, ID_VENDA) VALUES (%1, %2, %3)")
                     .arg(Item)
                     .arg(Manifesto)
                     .arg(Venda));
    }

    // The window shown on the first manifest (1), its current row moved
    // elsewhere in the vehicles, drivers and sales lists, as a user leaves them.
    void MoverParaOutrasLinhas()
    {
        ovani().tblVeiculos.Last();
        ovani().tblMotoristas.Last();
        m_quistavell->tblClientes.Open();
        m_quistavell->tblClientes.Last();
    }

    std::unique_ptr<TdtmQuistavell> m_quistavell;
};

TEST_F(ManifestosTeste, AbertaPeloBotaoDaJanelaPrincipalGeraOMDFeDasDuasVendas)
{
    RegistroJanelas registro;
    RegistrarJanelas(registro);
    ASSERT_TRUE(registro.Registrada(QStringLiteral("btnManifestos")));

    QWidget principal;
    bool verificado = false;
    QTimer::singleShot(0, [&] {
        auto *janela = qobject_cast<TmovManifestos *>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, janela);
        EXPECT_EQ(QStringLiteral("Manifestos"), janela->windowTitle());
        ovani().tblManifestos.First();
        MoverParaOutrasLinhas();
        ovani().tblManifestosVendas.Last();
        janela->SpeedButton1->click();
        janela->SpeedButton1->click();

        // Each click builds the manifest on the screen, alone in the list.
        ASSERT_EQ(1, janela->FiscalMDFe.Manifestos().Count());
        const mdfe::TMDFe &m = janela->FiscalMDFe.Manifestos()[0].MDFe();
        EXPECT_EQ(7, m.ide.nMDF);
        EXPECT_EQ(35, m.ide.cUF);
        EXPECT_EQ(QStringLiteral("SP"), m.ide.UFIni);
        EXPECT_EQ(QStringLiteral("RJ"), m.ide.UFFim);
        EXPECT_EQ(3550308, m.ide.infMunCarrega[0].cMunCarrega);
        EXPECT_EQ(kCNPJEmpresa, m.emit.CNPJCPF);
        EXPECT_EQ(QStringLiteral("FXA1B23"), m.rodo.veicTracao.placa);
        EXPECT_EQ(QStringLiteral("JOSÉ DA SILVA"), m.rodo.veicTracao.condutor[0].xNome);
        ASSERT_EQ(2, m.infDoc.infMunDescarga.Count());
        EXPECT_EQ(3304557, m.infDoc.infMunDescarga[0].cMunDescarga);
        EXPECT_EQ(ChaveNFe(11), m.infDoc.infMunDescarga[0].infNFe[0].chNFe);
        EXPECT_EQ(3303302, m.infDoc.infMunDescarga[1].cMunDescarga);
        EXPECT_EQ(ChaveNFe(12), m.infDoc.infMunDescarga[1].infNFe[0].chNFe);
        EXPECT_EQ(2, m.tot.qNFe);
        EXPECT_EQ(0, m.tot.qCTe);
        EXPECT_DOUBLE_EQ(1999.75, m.tot.vCarga);
        EXPECT_DOUBLE_EQ(1130.75, m.tot.qCarga);
        EXPECT_TRUE(m.lacres.isEmpty());

        const QString xml = janela->FiscalMDFe.Manifestos()[0].XMLOriginal();
        for (const QString &esperado :
             {QStringLiteral("<qNFe>2</qNFe>"), QStringLiteral("<vCarga>1999.75</vCarga>"), QStringLiteral("<cUnid>01</cUnid>"),
              QStringLiteral("<qCarga>1130.7500</qCarga>"), QStringLiteral("<chNFe>") + ChaveNFe(12) + QStringLiteral("</chNFe>"),
              QStringLiteral("<UFFim>RJ</UFFim>"), QStringLiteral("<xMunDescarga>Niteroi</xMunDescarga>")})
            EXPECT_TRUE(xml.contains(esperado)) << esperado.toStdString() << "\n" << xml.toStdString();
        EXPECT_FALSE(xml.contains(ChaveNFe(13)));
        EXPECT_TRUE(dialogs->shown().empty());

        verificado = true;
        janela->close();
    });
    EXPECT_TRUE(registro.Abrir(QStringLiteral("btnManifestos"), &principal, true));
    EXPECT_TRUE(verificado);
}

TEST_F(ManifestosTeste, ManifestoInconsistenteRecusadoComAMensagem)
{
    struct Caso {
        QString ajuste;
        QString desfazer;
        QString mensagem;
    };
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
            TmovManifestos janela;
            ovani().tblManifestos.First();
            dialogs->Answer(DialogService::Ok);
            janela.SpeedButton1->click();
            EXPECT_EQ(caso.mensagem, dialogs->lastText());
            EXPECT_EQ(0, janela.FiscalMDFe.Manifestos().Count()) << caso.mensagem.toStdString();
        }
        executar(caso.desfazer);
    }
}
