# The VST3 factory layer is added here (compatibility class).
