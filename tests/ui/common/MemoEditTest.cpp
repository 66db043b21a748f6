// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorlix developers
#include <QtTest>

#include "ui/common/MemoEdit.h"

using vorlix::ui::MemoEdit;

class MemoEditTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the text passed to SetText, the Lines() expected back and the Text() expected
    // back. Text() ends every line with CR LF, the last one included. A bare CR also splits lines:
    // "a\rb" gives lines a and b and the text "a\r\nb\r\n". An empty memo has no lines and an
    // empty text, while a lone "\n" counts as one empty line and reads back as "\r\n". Leading
    // tabs and blanks and trailing blanks are kept.
    void linesAndTextRoundTrip_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << QStringList{} << "";
        QTest::newRow("one line") << "SELECT 1" << QStringList{"SELECT 1"} << "SELECT 1\r\n";
        QTest::newRow("final line break") << "SELECT 1\r\n" << QStringList{"SELECT 1"} << "SELECT 1\r\n";
        QTest::newRow("CR only") << "a\rb" << QStringList{"a", "b"} << "a\r\nb\r\n";
        QTest::newRow("empty line kept") << "a\n\nb\n" << QStringList{"a", "", "b"} << "a\r\n\r\nb\r\n";
        QTest::newRow("one empty line") << "\n" << QStringList{""} << "\r\n";
        QTest::newRow("tab and blanks") << "\t  x  " << QStringList{"\t  x  "} << "\t  x  \r\n";
    }

    void linesAndTextRoundTrip()
    {
        QFETCH(QString, set);
        MemoEdit memo;
        memo.SetText(set);
        QTEST(memo.Lines(), "lines");
        QTEST(memo.Text(), "text");
        // Text read back and set again is unchanged (the history stores and restores it this way).
        const QString text = memo.Text();
        memo.SetText(text);
        QCOMPARE(memo.Text(), text);
    }

    // The memo starts with a fixed-pitch 12-point font. Tab is typed into the text instead of
    // moving focus to the next widget.
    void usesAFixedPitchFont()
    {
        MemoEdit memo;
        QVERIFY(QFontInfo(memo.font()).fixedPitch());
        QCOMPARE(memo.font().pointSize(), 12);
        QVERIFY(!memo.tabChangesFocus());
    }
};

QTEST_MAIN(MemoEditTest)
#include "MemoEditTest.moc"
