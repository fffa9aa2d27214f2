def calculate(data):
    return '!not built yet'
