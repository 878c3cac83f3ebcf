#pragma once

#include <QString>
#include <QStringList>

class TFiscalDFe;

// What the service tests of every fiscal component set up the same way.
namespace ServicosFiscaisTeste {

// The component configured for the test authority: OpenSSL, the test
// company's certificate, homologation in SP, a 5 s deadline, the official
// schemas, the authority's CA, files not saved unless a test asks, and each
// log line appended to Log (an "ERRO: " line marked handled while
// TratarErros holds). The program's own folders stay the caller's to set.
void Configurar(TFiscalDFe &Fiscal, const QString &ArquivoCA, const QString &PastaSalvar, QStringList &Log,
                const bool &TratarErros);

// A file's text (UTF-8); empty when it cannot be read.
QString LerArquivo(const QString &Caminho);

// Every file under a folder, relative to it, sorted.
QStringList ArquivosEm(const QString &Pasta);

} // namespace ServicosFiscaisTeste
