#pragma once

#include "platform/axelement.h"
#include "platform/axerror.h"
#include "platform/axvalue.h"

#include <QStringList>

#include <vector>

namespace qv {

// The outcome of one accessibility request: its code and, on success, its value.
template <typename T>
struct AXResult {
    AXError error = AXError::Success;
    T value{};

    bool ok() const { return error == AXError::Success; }
};

// Reading and operating other applications' user interfaces. Every request is
// a blocking message to the target process; it fails with CannotComplete when
// no answer comes within the handle's messaging time-out, with APIDisabled
// while this process is not trusted, and with InvalidUIElement once the object
// is gone.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // The top-level element of the application with the process id. Creating it
    // never fails; requests on it fail when there is no such application.
    virtual AXElement applicationElement(ProcessId pid) = 0;

    virtual AXResult<AXValue> copyAttribute(const AXElement &element, const QString &attribute) = 0;
    // Several attributes of one element in one request, each answered as
    // copyAttribute would answer it, in the order asked. A request that fails
    // as a whole (the element gone, no answer) gives its error for each.
    virtual std::vector<AXResult<AXValue>> copyAttributes(const AXElement &element, const QStringList &attributes) = 0;
    virtual AXError setAttribute(const AXElement &element, const QString &attribute, const AXValue &value) = 0;
    virtual AXResult<bool> isAttributeSettable(const AXElement &element, const QString &attribute) = 0;
    virtual AXResult<QStringList> attributeNames(const AXElement &element) = 0;
    virtual AXResult<QStringList> actionNames(const AXElement &element) = 0;
    virtual AXError performAction(const AXElement &element, const QString &action) = 0;

    // Sets how long requests on this handle wait for an answer (seconds, 0 for
    // the system default).
    virtual AXError setMessagingTimeout(AXElement &element, double seconds) = 0;

    // Whether this process may use the interface; with prompt, asks the user to
    // grant it when it may not.
    virtual bool isProcessTrusted(bool prompt) = 0;
};

} // namespace qv
