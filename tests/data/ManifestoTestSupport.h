/*
 * Builds a shared database for manifest tests. SetUp sets the user to 1, creates the financial
 * data module, rewrites the company row and the NF-e settings, then inserts two clients, three
 * sales with generated access keys, two vehicles, two drivers and two manifests. Sales 11 and 12
 * are linked to manifest 1 and sale 13 to manifest 2. The helpers venda and itemManifesto only
 * build INSERT statements for SetUp. TearDown closes the commercial module before destroying
 * m_quistavell, and only then runs the base teardown. MoverParaOutrasLinhas uses the modules SetUp
 * opened, so it must run after SetUp.
 */
#pragma once

// The company in São Paulo, two clients in Rio de Janeiro and Niterói, a
// sale to each (with its NF-e), two vehicles and drivers, and manifest 1
// (number 00007) carrying both sales; manifest 2 carries a third sale. The
// MDF-e service's tests and the manifests window's share it.

#include "OvaniTestSupport.h"

#include "data/financeiro/udtmQuistavell.h"
#include "fiscal/dfe/fscChaveAcesso.h"

#include <memory>

// This CNPJ must match the one ChaveNFe passes to GerarChaveAcesso, so that each generated key
// belongs to the company written in SetUp.
inline const QString kCNPJEmpresa = QStringLiteral("11222333000181");

inline QString ChaveNFe(int Numero)
{
    // Only Numero varies between calls. It is used both as the invoice number and added to
    // 31415900 for the numeric code, so ChaveNFe(11), ChaveNFe(12) and ChaveNFe(13) give three
    // distinct keys. Because every other argument is fixed, the same number always yields the same
    // key.
    return GerarChaveAcesso(35, QDate(2024, 5, 2), QStringLiteral("11222333000181"), 1, Numero, 1, 31415900 + Numero, 55);
}

class ManifestosTeste : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        sistema().IdUsuario = 1;
        m_quistavell = std::make_unique<TdtmQuistavell>();
        // Called only for its effect, so the commercial module exists before the company and
        // settings rows are written. TearDown later closes it with fecharOvani.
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
        // Totals and weights are passed as text and go into the SQL unquoted, so they must be
        // plain numeric literals with a dot as the decimal separator.
        venda(11, QStringLiteral("00011"), 1, ChaveNFe(11), QStringLiteral("1250.50"), QStringLiteral("820.5"));
        venda(12, QStringLiteral("00012"), 2, ChaveNFe(12), QStringLiteral("749.25"), QStringLiteral("310.25"));
        // A sale of another manifest, which must stay out of this one.
        venda(13, QStringLiteral("00013"), 1, ChaveNFe(13), QStringLiteral("99"), QStringLiteral("5"));
        // Vehicle 5 has every registration field filled. Vehicle 6, below, has only brand, model,
        // plate and state, so its tare, capacities and RENAVAM stay NULL.
        executar(QStringLiteral("INSERT INTO OVN_VEICULOS (ID_VEICULO, TX_MARCA, TX_MODELO, CD_PLACA, CD_RENAVAM, NI_TARA, "
                                "NI_CAPACIDADE_KG, NI_CAPACIDAD_M3, TX_UF) VALUES (5, 'Volkswagen', 'Delivery 11.180', "
                                "'FXA1B23', '00987654321', 4200, 6500, 40, 'SP')"));
        executar(QStringLiteral("INSERT INTO OVN_VEICULOS (ID_VEICULO, TX_MARCA, TX_MODELO, CD_PLACA, TX_UF) VALUES (6, "
                                "'Ford', 'Cargo 816', 'EEE9Z99', 'MG')"));
        executar(QStringLiteral("INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (3, 'JOSÉ DA SILVA')"));
        executar(QStringLiteral("INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (4, 'ANTÔNIO SOUZA')"));
        // Only manifest 1 has an RNTRC. Manifest 2 leaves CD_RNTRC NULL.
        executar(QStringLiteral("INSERT INTO OVN_MANIFESTOS (ID_MANIFESTO, CD_MANIFESTO, TP_TRANSPORTE, TP_SITUACAO, "
                                "ID_VEICULO, ID_MOTORISTA, CD_RNTRC) VALUES (1, '00007', 'R', 'A', 5, 3, '12345678')"));
        executar(QStringLiteral("INSERT INTO OVN_MANIFESTOS (ID_MANIFESTO, CD_MANIFESTO, TP_TRANSPORTE, TP_SITUACAO, "
                                "ID_VEICULO, ID_MOTORISTA) VALUES (2, '00008', 'R', 'A', 6, 4)"));
        // Item ids are given explicitly. Items 1 and 2 put sales 11 and 12 on manifest 1; item 3
        // puts sale 13 on manifest 2.
        itemManifesto(1, 1, 11);
        itemManifesto(2, 1, 12);
        itemManifesto(3, 2, 13);
    }

    void TearDown() override
    {
        // Teardown runs in reverse order of creation: the commercial module is closed first, then
        // the financial module is destroyed, and only then does the base teardown run.
        fecharOvani();
        m_quistavell.reset();
        OvaniTest::TearDown();
    }

    void venda(int Id, const QString &Codigo, int Cliente, const QString &Chave, const QString &Total,
               const QString &Peso)
    {
        // QString::arg with several strings fills every placeholder in a single pass, so a '%'
        // inside Codigo or Chave is not read as another placeholder. Every sale gets series 1 and
        // situation 'E'.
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
        // Last() moves each list's current row to its final record. A test can then check that the
        // window uses the manifest's own vehicle, driver and sales rather than whichever row is
        // current.
        ovani().tblVeiculos.Last();
        ovani().tblMotoristas.Last();
        // SetUp never opens tblClientes, so it is opened here before Last() is called on it.
        m_quistavell->tblClientes.Open();
        m_quistavell->tblClientes.Last();
    }

    // Owned by the fixture. Created in SetUp after the user is set, and reset in TearDown after
    // fecharOvani.
    std::unique_ptr<TdtmQuistavell> m_quistavell;
};

