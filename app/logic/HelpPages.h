#pragma once

namespace vorlinde {

// Paging through the quick-start guide: "Next >" and "< Previous" stop at the ends.
class HelpPages {
  public:
    explicit HelpPages(int count) : count_(count) {}

    int current() const { return current_; }
    int count() const { return count_; }
    bool isFirst() const { return current_ == 0; }
    bool isLast() const { return current_ >= count_ - 1; }

    void next();
    void previous();
    // Follows a page chosen elsewhere (its tab); indexes out of range are ignored.
    void show(int index);

  private:
    int count_;
    int current_ = 0;
};

}  // namespace vorlinde
