#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Gui {

class InputRouter;
class Layer;
class MessageQueue;

// The shown screens: one active layer, which alone gets input and messages, above a stack
// of layers that are only drawn. Scripts reach it as "Screen".
class ScreenStack {
public:
    using GroupAction = std::function<void(const std::string& group)>;

    ScreenStack(InputRouter& router, MessageQueue& queue);

    // The active layer goes onto the stack; null leaves no layer active.
    void Push(Layer* layer);
    // Nothing happens when the stack is empty.
    void Pop();
    // Takes this layer away wherever it is (its topmost place), keeping whatever was pushed
    // over it: a layer that covers a transition leaves without taking a later one along.
    void Remove(Layer* layer);
    // Refills the input router from the active layer, moves the pointer over it so hover
    // states match, and drops the queued messages.
    void Refresh();
    // Makes a layer active directly, without touching the stack.
    void SetActive(Layer* layer);
    // Empties the stack and leaves no layer active.
    void Clear();

    void DispatchMessages();
    // The stack bottom first, then the active layer, then the pause veil when paused.
    void Draw();

    // Resource groups are named like their layers.
    void ReleaseStackGroups();
    void UploadGroup(const std::string& group);
    void SetResourceGroupActions(GroupAction upload, GroupAction release);
    // Whether the application is paused (the window lost the focus).
    void SetPausedQuery(std::function<bool()> paused) { paused_ = std::move(paused); }

    Layer* Active() const { return active_; }
    const std::vector<Layer*>& Stack() const { return stack_; }
    std::string ActiveName() const;

private:
    void DrawPauseVeil();

    Layer* active_ = nullptr;
    std::vector<Layer*> stack_;
    InputRouter& router_;
    MessageQueue& queue_;
    GroupAction upload_;
    GroupAction release_;
    std::function<bool()> paused_;
};

} // namespace Gui
