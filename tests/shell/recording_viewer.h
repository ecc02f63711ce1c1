/*
 * Stands in for the help window in tests: it stores each command in order and returns an answer
 * that a test can change between calls.
 */
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "help_viewer.h"

// A help viewer that only writes down what it was asked.
class RecordingViewer : public vantrel::HelpViewer {
public:
    struct Call {
        QPointer<QWidget> owner;
        // Kept apart from the pointer, which turns null once the widget is destroyed.
        bool hadOwner = false;
        QString file;
        vantrel::HelpCommandId command;
        vantrel::HelpData data;
    };

    bool Execute(QWidget *owner, const QString &file, vantrel::HelpCommandId command,
                 const vantrel::HelpData &data) override
    {
        calls.push_back({owner, owner != nullptr, file, command, data});
        return answer;
    }

    std::vector<Call> calls;
    bool answer = true;
};
