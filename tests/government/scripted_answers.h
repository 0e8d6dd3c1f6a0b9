// The player's answers to the questions of government orders, given in advance: the hooks
// of player_questions.h are replaced for the life of one ScriptedAnswers and put back after.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "government/player_questions.h"

namespace economy_test {

class ScriptedAnswers {
  public:
    // Answers of the yes/no and the Infl questions in the order asked; once used up, "いいえ".
    std::vector<int> yes_no, infl;
    std::vector<std::string> notices, questions;
    std::vector<int> prices;  // of the Infl questions

    ScriptedAnswers() {
        current_ = this;
        saved_ = set_player_question_hooks({&notice, &ask, &ask_infl, nullptr, nullptr});
    }
    ~ScriptedAnswers() {
        set_player_question_hooks(saved_);
        current_ = nullptr;
    }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

  private:
    static inline ScriptedAnswers* current_ = nullptr;
    PlayerQuestionHooks saved_{};
    std::size_t next_yes_no_ = 0, next_infl_ = 0;

    static void notice(const char* text, int) { current_->notices.push_back(text); }
    static int ask(const char* text, int) {
        ScriptedAnswers& a = *current_;
        a.questions.push_back(text);
        return a.next_yes_no_ < a.yes_no.size() ? a.yes_no[a.next_yes_no_++] : 0;
    }
    static int ask_infl(const char* text, int price, int) {
        ScriptedAnswers& a = *current_;
        a.questions.push_back(text);
        a.prices.push_back(price);
        return a.next_infl_ < a.infl.size() ? a.infl[a.next_infl_++] : 0;
    }
};

}  // namespace economy_test
