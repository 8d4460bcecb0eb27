#include "Platform/GameKit/ServiceImage.h"

#include "Platform/GameKit/GameServiceAnswers.h"
#include "Platform/GameKit/GameServiceRequest.h"

void LoadServiceImage(const std::string& path,
                      std::function<void(std::shared_ptr<GKImage>, GKErrorPtr)> handler)
{
    SendGameServiceRequest("GET", path, {},
                           [handler = std::move(handler), path](GameServiceReply reply)
                           {
                               if (reply.error)
                                   return handler(nullptr, reply.error);
                               std::string problem;
                               std::shared_ptr<GKImage> image =
                                   GKImage::FromPNGData(std::move(reply.body), path, problem);
                               if (!image)
                                   return handler(nullptr, MalformedAnswerError(problem));
                               handler(std::move(image), nullptr);
                           });
}
