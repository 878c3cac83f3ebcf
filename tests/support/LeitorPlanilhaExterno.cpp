/*
 * Writes the spreadsheet bytes to a file in a temporary folder, has python3 with xlrd print that
 * file's first sheet, and returns the printed text decoded from UTF-8.
 */
#include "support/LeitorPlanilhaExterno.h"

#include "support/TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

QString LidoPorOutroLeitor(const QByteArray &planilha)
{
    TempDir pasta;
    QFile arquivo(pasta.file(QStringLiteral("p.xls")));
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(planilha);
    arquivo.close();
    QProcess python;
    // The script gets the file path as its first argument. It prints each row as its cell values
    // joined by "|", with an empty cell written as "_".
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xlrd\n"
                                 "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                 "for r in range(s.nrows):\n"
                                 "    sys.stdout.buffer.write(('|'.join(v if v != '' else '_' for v in s.row_values(r)) + '\\n').encode('utf-8'))\n"),
                  arquivo.fileName()});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
}
