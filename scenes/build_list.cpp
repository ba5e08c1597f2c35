// Scene builders register themselves here as they are added.
