/*
 * Reads the postal-code service settings, asks the user for a CEP, looks it up and keeps the
 * answer only when EnderecoCepValido accepts it. BuscarCep runs these steps in order (input box,
 * digit count, lookup, validation) and turns each failure into nullopt with at most one message.
 * The validity check first scans every text field for control characters, then checks the formats
 * of the CEP, the state and the IBGE code.
 */
#include "core/BuscaCep.h"

#include "core/udtmSistema.h"
#include "platform/base/fscEstados.h"
#include "platform/base/IniFile.h"
#include "platform/base/TextDigits.h"
#include "platform/ui/DialogService.h"

#include <QDir>

PostalCodeClient::Settings ConfiguracaoCep()
{
    PostalCodeClient::Settings configuracao;
    const TdtmSistema *sistema = dtmSistema();
    // Without the system data module no ini file is read, and the defaults of Settings stay as
    // they are.
    if (!sistema)
        return configuracao;
    const IniFile ini(QDir(sistema->CaminhoSistema).filePath(QStringLiteral("sistema.ini")));
    // Each key falls back to the value already in Settings, so a missing [Cep] section changes
    // nothing.
    configuracao.scheme = ini.ReadString(QStringLiteral("Cep"), QStringLiteral("Protocolo"), configuracao.scheme);
    configuracao.server = ini.ReadString(QStringLiteral("Cep"), QStringLiteral("Servidor"), configuracao.server);
    return configuracao;
}

namespace {

bool semCaracteresDeControle(const QString &valor)
{
    for (QChar ch : valor) {
        // Line and paragraph separators are refused along with control and format characters.
        const QChar::Category categoria = ch.category();
        if (categoria == QChar::Other_Control || categoria == QChar::Other_Format
            || categoria == QChar::Separator_Line || categoria == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

bool somenteDigitos(const QString &valor, int quantos)
{
    // The length must match exactly: "0131" with quantos 8 fails before any character is looked
    // at. Only ASCII 0–9 pass.
    if (valor.size() != quantos)
        return false;
    for (QChar ch : valor)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

} // namespace

bool EnderecoCepValido(const PostalAddress &endereco)
{
    for (const QString *valor : {&endereco.postalCode, &endereco.street, &endereco.complement, &endereco.district,
                                 &endereco.city, &endereco.state, &endereco.ibgeCode})
        if (!semCaracteresDeControle(*valor))
            return false;
    // Hyphens are removed wherever they are, so "01310-100" gives eight digits; the size check on
    // the original then refuses "0-1-310100", which is 10 long.
    QString cep = endereco.postalCode;
    cep.remove(u'-');
    return somenteDigitos(cep, 8) && endereco.postalCode.size() <= 9 && UFParaCodigo(endereco.state) > 0
           && somenteDigitos(endereco.ibgeCode, 7);
}

std::optional<PostalAddress> BuscarCep(bool avisarNaoEncontrado)
{
    const std::optional<QString> resposta = Dialogs().InputQuery(
        QStringLiteral("Busca de CEP"), QStringLiteral("Informe o CEP (somente números)"), QString());
    if (!resposta)
        return std::nullopt;
    // Everything but the digits is dropped, so "01310-100" counts as eight digits.
    const QString cep = SomenteNumeros(*resposta);
    if (cep.size() != 8) {
        Dialogs().ShowMessage(QStringLiteral("CEP inválido"));
        return std::nullopt;
    }
    std::optional<PostalAddress> endereco;
    try {
        // The cursor object ends with the try block, so it is gone before any message below is
        // shown, including after an exception.
        WaitCursor ampulheta;
        endereco = PostalCodeClient(ConfiguracaoCep()).Lookup(cep);
    } catch (const EPostalCodeError &erro) {
        Dialogs().Warning(erro.message());
        return std::nullopt;
    }
    // An answer that is not a sound address is no address.
    if (endereco && !EnderecoCepValido(*endereco))
        endereco.reset();
    if (!endereco && avisarNaoEncontrado)
        Dialogs().ShowMessage(QStringLiteral("CEP não encontrado!"));
    return endereco;
}
