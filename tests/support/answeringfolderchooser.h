#pragma once

#include "platform/folderchooser.h"

#include <QList>

#include <deque>

namespace qv::test {

// Answers each request with the next folder the test queued (none queued: the
// user cancelled) and records the requests.
class AnsweringFolderChooser : public FolderChooser {
public:
    std::optional<QUrl> chooseFolder(const Request &request) override
    {
        requests.append(request);
        if (m_answers.empty()) {
            return std::nullopt;
        }
        const std::optional<QUrl> answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    void answerWith(const QUrl &folder) { m_answers.push_back(folder); }
    void answerCancel() { m_answers.push_back(std::nullopt); }

    QList<Request> requests;

private:
    std::deque<std::optional<QUrl>> m_answers;
};

} // namespace qv::test
