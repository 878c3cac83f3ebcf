#include "core/BuscaCep.h"

#include "core/udtmSistema.h"
#include "platform/base/IniFile.h"
#include "platform/base/TextDigits.h"
#include "platform/ui/DialogService.h"

#include <QDir>

PostalCodeClient::Settings ConfiguracaoCep()
{
    PostalCodeClient::Settings configuracao;
    const TdtmSistema *sistema = dtmSistema();
    if (!sistema)
        return configuracao;
    const IniFile ini(QDir(sistema->CaminhoSistema).filePath(QStringLiteral("sistema.ini")));
    configuracao.scheme = ini.ReadString(QStringLiteral("Cep"), QStringLiteral("Protocolo"), configuracao.scheme);
    configuracao.server = ini.ReadString(QStringLiteral("Cep"), QStringLiteral("Servidor"), configuracao.server);
    return configuracao;
}

std::optional<PostalAddress> BuscarCep(bool avisarNaoEncontrado)
{
    const std::optional<QString> resposta = Dialogs().InputQuery(
        QStringLiteral("Busca de CEP"), QStringLiteral("Informe o CEP (somente números)"), QString());
    if (!resposta)
        return std::nullopt;
    const QString cep = SomenteNumeros(*resposta);
    if (cep.size() != 8) {
        Dialogs().ShowMessage(QStringLiteral("CEP inválido"));
        return std::nullopt;
    }
    std::optional<PostalAddress> endereco;
    try {
        WaitCursor ampulheta;
        endereco = PostalCodeClient(ConfiguracaoCep()).Lookup(cep);
    } catch (const EPostalCodeError &erro) {
        Dialogs().Warning(erro.message());
        return std::nullopt;
    }
    if (!endereco && avisarNaoEncontrado)
        Dialogs().ShowMessage(QStringLiteral("CEP não encontrado!"));
    return endereco;
}
