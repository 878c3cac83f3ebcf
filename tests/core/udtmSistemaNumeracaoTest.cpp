/*
 * Tests the system data module's two counters. GerarID hands out plain integer ids per key from
 * SIS_CODIGOS. GerarNumero hands out zero-padded document numbers per key from SIS_NUMERACAO rows,
 * which are marked automatic ('S') or manual ('N'). The fixture's helpers seed and read
 * SIS_NUMERACAO by key through plain SQL, so each test can set a starting state and then check the
 * stored code, type and description in one comparison. Further tests cover giving back the last
 * number, the numbering dataset's formatting on post, group access checks through TemAcesso, and
 * the server clock.
 */
#include "SistemaTestSupport.h"

#include "platform/base/DateTime.h"
#include "platform/db/TransactionScope.h"

class NumeracaoTest : public SistemaTest {
protected:
    // Returns the key's row as "code|type|description", with an empty type and '-' for a null
    // description. A key with no row yields an empty string, because value(0) of an empty list is
    // the default QString.
    QString numeracao(const QString &chave)
    {
        return valores(QString("SELECT CD_NUMERACAO || '|' || COALESCE(TP_AUTOMATICO, '') || '|' || "
                               "COALESCE(TX_DESCRICAO, '-') FROM SIS_NUMERACAO WHERE TX_TABELA = '%1'")
                           .arg(chave))
            .value(0);
    }
    // Seeds a key directly with a current number and TP_AUTOMATICO 'N', without going through
    // GerarNumero.
    void numeracaoManual(const QString &chave, const QString &numero)
    {
        executar(QString("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('%1', '%2', 'N')")
                     .arg(chave, numero));
    }
    // Same as numeracaoManual, but marks the key automatic ('S'), so GerarNumero continues from
    // the given number.
    void numeracaoAutomatica(const QString &chave, const QString &numero)
    {
        executar(QString("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) VALUES ('%1', '%2', 'S')")
                     .arg(chave, numero));
    }
};

TEST_F(NumeracaoTest, IdsStartAtOneAndGrowByOnePerKey)
{
    TdtmSistema &s = sistema();
    // Each key keeps its own counter. The fourth call continues OVN_VENDAS at 3 after OVN_PRODUTOS
    // started its own at 1, and SIS_CODIGOS stores only the last id given.
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 1);
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 2);
    EXPECT_EQ(s.GerarID("OVN_PRODUTOS"), 1);
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 3);
    EXPECT_EQ(valores("SELECT ID_CODIGO FROM SIS_CODIGOS WHERE TX_TABELA = 'OVN_VENDAS'"), QStringList{"3"});
    // Keys compare with regard to case.
    EXPECT_EQ(s.GerarID("ovn_vendas"), 1);
    // The time of the last id is the workstation's.
    Query lido(database().connection());
    lido.SetSQL("SELECT DT_ATUALIZACAO FROM SIS_CODIGOS WHERE TX_TABELA = 'OVN_VENDAS'");
    lido.Open();
    // The stored time must lie within 5 seconds of this machine's clock on either side, hence
    // abs() around secsTo.
    EXPECT_LE(std::abs(lido.FieldByName("DT_ATUALIZACAO").AsDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(NumeracaoTest, AnIdIsSpentEvenWhenTheCallersWorkIsUndone)
{
    TdtmSistema &s = sistema();
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 1);
    {
        // The transaction is opened on the module's own database around the call, so a counter
        // update made inside it would be undone by the rollback below.
        TransactionScope desfeita(s.IBODatabase);
        EXPECT_EQ(s.GerarID("OVN_VENDAS"), 2);
        // The caller's transaction has not seen it, nor held the counter.
        desfeita.Rollback();
    }
    // The result is 3, not 2: the rolled-back call still spent its id, so no id can ever be handed
    // out twice.
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 3);
}

TEST_F(NumeracaoTest, CounterHeldBeyondTheWaitRaisesInsteadOfGivingAnId)
{
    TdtmSistema &s = sistema();
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 1);
    // With no waiting time allowed, a counter row locked by another connection makes GerarID give
    // up at once instead of blocking the test.
    s.EsperaContadorSegundos = 0;
    auto outra = database().newConnection();
    {
        // The second connection updates the OVN_VENDAS row inside an open transaction and holds
        // that row until Commit below.
        TransactionScope segurando(*outra);
        Query prende(*outra);
        prende.SetSQL("UPDATE SIS_CODIGOS SET DT_ATUALIZACAO = CURRENT_TIMESTAMP WHERE TX_TABELA = 'OVN_VENDAS'");
        prende.ExecSQL();
        // Queues the OK answer for the in-use message that GerarID shows before it gives up.
        dialogs->Answer(DialogService::Ok);
        EXPECT_THROW(s.GerarID("OVN_VENDAS"), EAbort);
        EXPECT_EQ(dialogs->texts(),
                  QStringList{QString::fromUtf8("Este registro está em uso por outro usuário. Clique OK para continuar")});
        // The timeout aborts only this call; the fixture's terminator records no shutdown of the
        // application.
        EXPECT_FALSE(terminador.encerrou());
        segurando.Commit();
    }
    // Nothing was lost and nothing given twice.
    EXPECT_EQ(s.GerarID("OVN_VENDAS"), 2);
    // The run of 82 '=' signs is expected exactly once in the log text after both the timeout and
    // the later successful call.
    EXPECT_EQ(textoLog().count(QString(82, u'=')), 1);
}

TEST_F(NumeracaoTest, NumbersOfAnAutomaticKeyHaveFiveDigits)
{
    TdtmSistema &s = sistema();
    // The user id set here must be stored on the row that GerarNumero creates, as checked below.
    s.IdUsuario = 7;
    // Numbers are padded to five digits, so the first number of a new key, 1, comes out as
    // "00001".
    EXPECT_EQ(s.GerarNumero("OVN_VENDAS_001"), "00001");
    // A missing key is created automatic, without description.
    EXPECT_EQ(numeracao("OVN_VENDAS_001"), "00001|S|-");
    EXPECT_EQ(valores("SELECT ID_USUARIO FROM SIS_NUMERACAO WHERE TX_TABELA = 'OVN_VENDAS_001'"), QStringList{"7"});
    EXPECT_EQ(s.GerarNumero("OVN_VENDAS_001"), "00002");
    EXPECT_EQ(numeracao("OVN_VENDAS_001"), "00002|S|-");

    numeracaoAutomatica("OVN_PEDIDOS", "99998");
    // Past five digits the number just grows: 99998 + 1 gives "99999", then 100000 is returned
    // without padding or wrap-around.
    EXPECT_EQ(s.GerarNumero("OVN_PEDIDOS"), "99999");
    EXPECT_EQ(s.GerarNumero("OVN_PEDIDOS"), "100000");
    EXPECT_EQ(s.GerarNumero("OVN_PEDIDOS"), "100001");
}

TEST_F(NumeracaoTest, ManualKeyGivesNoNumberAndIsLeftAlone)
{
    TdtmSistema &s = sistema();
    numeracaoManual("OVN_ORCAMENTOS", "00010");
    // A manual key yields an empty string, and its stored number 00010 stays as it was.
    EXPECT_EQ(s.GerarNumero("OVN_ORCAMENTOS"), "");
    EXPECT_EQ(numeracao("OVN_ORCAMENTOS"), "00010|N|-");
    EXPECT_FALSE(s.NumeracaoAutomatica("OVN_ORCAMENTOS"));
    // A key not made yet is numbered by the system at its first document.
    EXPECT_TRUE(s.NumeracaoAutomatica("OVN_NADA"));
    // OVN_NOVA is created automatic by its first number; from then on NumeracaoAutomatica reads
    // its row.
    EXPECT_EQ(s.GerarNumero("OVN_NOVA"), "00001");
    EXPECT_TRUE(s.NumeracaoAutomatica("OVN_NOVA"));
}

TEST_F(NumeracaoTest, OnlyTheLastNumberMayBeDeletedAndGivenBack)
{
    TdtmSistema &s = sistema();
    numeracaoManual("MANUAL", "00010");
    // A key with no row is never the last number and gives nothing back. Neither call creates a
    // row, so the table still holds only MANUAL.
    EXPECT_FALSE(s.EhUltimoNumero("SEM_LINHA", "00001"));
    EXPECT_FALSE(s.DevolverNumero("SEM_LINHA", "00001"));
    EXPECT_EQ(contar("SIS_NUMERACAO"), 1);
    // Manual numbering never blocks a deletion and gives nothing back.
    EXPECT_TRUE(s.EhUltimoNumero("MANUAL", "00003"));
    EXPECT_TRUE(s.DevolverNumero("MANUAL", "00010"));
    EXPECT_EQ(numeracao("MANUAL"), "00010|N|-");

    for (int i = 0; i < 3; ++i)
        s.GerarNumero("OVN_VENDAS_002");
    // After three numbers (00001, 00002, 00003) only 00003 is the last. 00002 is refused, and the
    // counter stays at 00003.
    EXPECT_FALSE(s.EhUltimoNumero("OVN_VENDAS_002", "00002"));
    EXPECT_FALSE(s.DevolverNumero("OVN_VENDAS_002", "00002"));
    EXPECT_EQ(numeracao("OVN_VENDAS_002"), "00003|S|-");
    // The match is on the padded text: "3" does not equal "00003".
    EXPECT_FALSE(s.EhUltimoNumero("OVN_VENDAS_002", "3"));
    EXPECT_TRUE(s.EhUltimoNumero("OVN_VENDAS_002", "00003"));
    // Giving back 00003 lowers the stored counter by one, to 00002.
    EXPECT_TRUE(s.DevolverNumero("OVN_VENDAS_002", "00003"));
    EXPECT_EQ(numeracao("OVN_VENDAS_002"), "00002|S|-");
    // The next document takes the number given back.
    EXPECT_EQ(s.GerarNumero("OVN_VENDAS_002"), "00003");

    // Going down from six digits pads again to five: 100000 - 1 is stored as "99999".
    numeracaoAutomatica("OVN_GRANDE", "100000");
    EXPECT_TRUE(s.DevolverNumero("OVN_GRANDE", "100000"));
    EXPECT_EQ(numeracao("OVN_GRANDE"), "99999|S|-");
}

TEST_F(NumeracaoTest, NumberingWindowKeepsNumbersInTheirForm)
{
    TdtmSistema &s = sistema();
    s.IdUsuario = 3;
    // tblNumeracao is the dataset the numbering rows are edited through; posts through it must
    // normalise CD_NUMERACAO.
    Query &numeracoes = s.tblNumeracao;
    numeracoes.Open();
    const struct {
        const char *digitado;
        const char *gravado;
    } casos[] = {{"42", "00042"}, {"123456", "123456"}, {"abc", "00000"}, {"", "00000"}};
    int i = 0;
    for (const auto &caso : casos) {
        numeracoes.Append();
        numeracoes.FieldByName("TX_TABELA").SetAsString(QString("CHAVE_%1").arg(++i));
        numeracoes.FieldByName("TP_AUTOMATICO").SetAsString("S");
        numeracoes.FieldByName("CD_NUMERACAO").SetAsString(caso.digitado);
        numeracoes.Post();
        EXPECT_EQ(numeracoes.FieldByName("CD_NUMERACAO").AsString(), caso.gravado) << caso.digitado;
    }
    // Every row posted through the dataset carries the current user id, 3.
    EXPECT_EQ(valores("SELECT DISTINCT ID_USUARIO FROM SIS_NUMERACAO"), QStringList{"3"});
    // The padded "00042" continues numerically, so the next number is 00043.
    EXPECT_EQ(s.GerarNumero("CHAVE_1"), "00043");
}

TEST_F(NumeracaoTest, AccessCheckOfTheLoggedUsersGroup)
{
    TdtmSistema &s = sistema();
    // The group, codes and rights go in by plain SQL, so the module's cached tables are refreshed
    // below before TemAcesso reads them.
    executar("INSERT INTO SIS_GRUPOS (ID_GRUPO, TX_DESCRICAO, ID_USUARIO) VALUES (20, 'CAIXAS', 0)");
    const char *codigos[] = {"OVN", "OVN.01", "OVN.01.01", "OVN.01.02", "OVN.01.03", "OVN.02"};
    for (int i = 0; i < 6; ++i)
        executar(QString("INSERT INTO SIS_ACESSOS (ID_ACESSO, CD_ACESSO) VALUES (%1, '%2')").arg(i + 1).arg(codigos[i]));
    // OVN.02 has no row for the group.
    const char *direitos[] = {"S", "N", "C", "S", ""};
    for (int i = 0; i < 5; ++i)
        executar(QString("INSERT INTO SIS_GRUPOS_ACESSOS (ID_GRUPO, ID_ACESSO, TP_ACESSO, ID_USUARIO) "
                         "VALUES (20, %1, '%2', 0)")
                     .arg(i + 1)
                     .arg(direitos[i]));
    s.tblGrupos.Refresh();
    s.tblAcessos.Refresh();
    // TemAcesso checks the rights of the group held in IdGrupo.
    s.IdGrupo = 20;
    EXPECT_TRUE(s.TemAcesso("OVN"));
    EXPECT_FALSE(s.TemAcesso("OVN.01"));
    EXPECT_FALSE(s.TemAcesso("OVN.01.01"));   // 'C'
    EXPECT_TRUE(s.TemAcesso("OVN.01.02"));
    EXPECT_FALSE(s.TemAcesso("OVN.01.03"));   // empty
    EXPECT_TRUE(s.TemAcesso("OVN.02"));       // no row for the group
    EXPECT_TRUE(s.TemAcesso("GPO.16.93.98")); // no such code
    EXPECT_TRUE(s.TemAcesso("ovn.01"));       // case counts: another, unknown code
    // After the checks, tblGrupos is expected to rest on the logged group's record, 20.
    EXPECT_EQ(s.tblGrupos.FieldByName("ID_GRUPO").AsInteger(), 20);

    // Another group, and a group that does not exist, are not bound by these rights.
    s.IdGrupo = s.tblGrupos.Lookup("TX_DESCRICAO", {"ADMINISTRADOR DO SISTEMA"}, "ID_GRUPO").toInt();
    EXPECT_TRUE(s.TemAcesso("OVN.01"));
    s.IdGrupo = 999;
    EXPECT_TRUE(s.TemAcesso("OVN.01"));
}

TEST_F(NumeracaoTest, ServerTimeIsNeverZero)
{
    TdtmSistema &s = sistema();
    // The server time must be non-zero and within 5 seconds of Now(). A TDateTime difference is in
    // days, hence the factor 86400. The table used to read the time is left closed.
    const TDateTime servidor = s.DataHoraServidor();
    EXPECT_NE(servidor.value(), 0.0);
    EXPECT_LE(std::abs(servidor - Now()) * 86400.0, 5.0);
    EXPECT_FALSE(s.tblServerDateTime.Active());
}
